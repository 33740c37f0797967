// The old embedded browser's interfaces, brought into a course page by legacy-pages.js on their
// first use, or when a page of the old browser's time or one holding a clip has been parsed.
// Runs in the page's own world with the page's rights only, as a function given what the page
// script shares: `shared.tell` (a message to the shell), `shared.whenParsed`, the old filter
// texts of style objects, and `shared.replaces(target, name)`, whether a placeholder stands
// there for what is defined here (every definition here must have one).
'use strict';
const {tell, whenParsed, opacityOf, oldFilterTexts, callable} = shared;
const stringify = JSON.stringify;

const define = (target, name, descriptor) => {
if (!target) return;
if (name in target && !shared.replaces(target, name)) return;
if (!(name in target)) throw new Error('no placeholder for ' + name);
Object.defineProperty(target, name, Object.assign({configurable: true}, descriptor));
};
const method = (target, name, value) => define(target, name, {value, writable: true});
const getter = (target, name, get, set) => define(target, name, set ? {get, set} : {get});
const isField = (element) =>
element instanceof HTMLTextAreaElement ||
(element instanceof HTMLInputElement && /^(text|search|password|url|tel|email|)$/i.test(element.type));

// ---- attachEvent and the old event object ----------------------------------------------
// The old engine called such a handler with `this` the window and window.event set, numbered
// the mouse buttons 1 (left), 2 (right) and 4 (middle), and gave x and y relative to the
// nearest positioned element the event's element lies in.
const oldButtons = [1, 4, 2];
const attached = new WeakMap();

const positionedAncestor = (node) => {
  for (let element = node instanceof Element ? node : node && node.parentElement; element;
       element = element.parentElement) {
    if (element === document.body || element === document.documentElement) return null;
    if (getComputedStyle(element).position !== 'static') return element;
  }
  return null;
};

const oldButtonOf = (event) => {
  if (event.type === 'mousedown' || event.type === 'mouseup') return oldButtons[event.button] || 0;
  if (event.type === 'mousemove' || event.type === 'mouseover' || event.type === 'mouseout') return event.buttons;
  return 0;
};

// Shadows the modern values with the old ones on the event itself while the handler runs;
// the returned function takes them away again, for the page's other listeners.
const showAsOldEvent = (event) => {
  if (!(event instanceof MouseEvent)) return () => {};
  const values = {button: oldButtonOf(event)};
  const ancestor = positionedAncestor(event.target instanceof Node ? event.target.parentNode : null);
  if (ancestor) {
    const box = ancestor.getBoundingClientRect();
    values.x = Math.round(event.clientX - box.left - ancestor.clientLeft);
    values.y = Math.round(event.clientY - box.top - ancestor.clientTop);
  }
  for (const name of Object.keys(values)) Object.defineProperty(event, name, {value: values[name], configurable: true});
  return () => { for (const name of Object.keys(values)) delete event[name]; };
};

const eventType = (name) => String(name).replace(/^on/i, '').toLowerCase();

const listenersFor = (target, type) => {
  let byType = attached.get(target);
  if (!byType) attached.set(target, byType = new Map());
  let byHandler = byType.get(type);
  if (!byHandler) byType.set(type, byHandler = new Map());
  return byHandler;
};

method(EventTarget.prototype, 'attachEvent', function (name, handler) {
  if (typeof handler !== 'function') return false;
  const type = eventType(name);
  const listeners = listenersFor(this, type);
  if (listeners.has(handler)) return true;
  const listener = (event) => {
    const restore = showAsOldEvent(event);
    try {
      handler.call(window, event);
    } finally {
      restore();
    }
  };
  listeners.set(handler, listener);
  this.addEventListener(type, listener);
  return true;
});

method(EventTarget.prototype, 'detachEvent', function (name, handler) {
  const type = eventType(name);
  const listeners = listenersFor(this, type);
  const listener = listeners.get(handler);
  if (!listener) return;
  listeners.delete(handler);
  this.removeEventListener(type, listener);
});

method(EventTarget.prototype, 'fireEvent', function (name, template) {
  const event = new Event(eventType(name), {bubbles: true, cancelable: true});
  if (template && typeof template === 'object') {
    for (const key of Object.keys(template)) {
      try { Object.defineProperty(event, key, {value: template[key], configurable: true}); } catch (e) {}
    }
  }
  return this.dispatchEvent(event);
});
method(Document.prototype, 'createEventObject', function () { return {}; });
method(Element.prototype, 'setCapture', function () {});
method(Element.prototype, 'releaseCapture', function () {});

// ---- styles -------------------------------------------------------------------------
getter(Element.prototype, 'currentStyle', function () { return getComputedStyle(this); });
getter(Element.prototype, 'runtimeStyle', function () { return this.style; });

// style.pixelLeft and style.posLeft: the old engine's numbers for the lengths of a style.
for (const side of ['Left', 'Top', 'Width', 'Height', 'Right', 'Bottom']) {
  const property = side.toLowerCase();
  getter(CSSStyleDeclaration.prototype, 'pixel' + side,
         function () { return parseInt(this[property], 10) || 0; },
         function (value) { this[property] = Math.round(Number(value) || 0) + 'px'; });
  getter(CSSStyleDeclaration.prototype, 'pos' + side,
         function () { return parseFloat(this[property]) || 0; },
         function (value) { this[property] = (Number(value) || 0) + 'px'; });
}

// document.createStyleSheet: a sheet of rules the page adds to, or one that imports a file.
method(Document.prototype, 'createStyleSheet', function (address) {
  const style = this.createElement('style');
  if (address) style.textContent = '@import url(' + stringify(String(address)) + ');';
  (this.head || this.documentElement).appendChild(style);
  return style.sheet;
});
getter(CSSStyleSheet.prototype, 'cssText',
       function () { return Array.from(this.cssRules, (rule) => rule.cssText).join('\n'); },
       function (text) { if (this.ownerNode) this.ownerNode.textContent = String(text); });
getter(CSSStyleSheet.prototype, 'owningElement', function () { return this.ownerNode; });

// ---- filters ------------------------------------------------------------------------
// The old filters are not CSS. alpha(opacity=N), from a style attribute, a style sheet or a
// script, becomes CSS opacity; every other filter is accepted and does nothing, but for the
// transitions, which fade.
const transitions = /^(blendTrans|revealTrans|DXImageTransform\.Microsoft\.(Fade|Barn|Blinds|CheckerBoard|GradientWipe|Inset|Iris|Pixelate|RadialWipe|RandomBars|RandomDissolve|Slide|Spiral|Stretch|Strips|Wheel|Zigzag))$/i;
const isAlpha = (name) => /^(alpha|DXImageTransform\.Microsoft\.Alpha)$/i.test(name);

// The event the engine does not know: heard by attachEvent('onfilterchange') and other
// listeners, by a script's element.onfilterchange and by the handler written in the markup,
// each with window.event set, as dispatching sets it.
const fireFilterChange = (element) => {
  const written = element.getAttribute('onfilterchange');
  const handler = typeof element.onfilterchange === 'function' ? element.onfilterchange
    : written ? new Function('event', written) : null;
  if (handler) element.addEventListener('filterchange', (event) => handler.call(element, event), {once: true});
  element.dispatchEvent(new Event('filterchange'));
};

const makeFilter = (element, name) => {
  const filter = {enabled: true, duration: 1, transition: 0, status: 0};
  if (isAlpha(name)) {
    const opacity = {
      get() { const value = parseFloat(getComputedStyle(element).opacity); return Math.round((isNaN(value) ? 1 : value) * 100); },
      set(value) { element.style.opacity = String(Math.max(0, Math.min(100, Number(value) || 0)) / 100); },
      enumerable: true,
    };
    Object.defineProperty(filter, 'opacity', opacity);
    Object.defineProperty(filter, 'Opacity', opacity);
  }
  filter.apply = () => { filter.status = 1; };
  filter.stop = () => { filter.status = 0; };
  // A transition played to its end tells the element's onfilterchange, as the old engine did.
  filter.play = (duration) => {
    if (!transitions.test(name)) return;
    filter.status = 2;
    const ended = () => {
      filter.status = 0;
      fireFilterChange(element);
    };
    if (typeof element.animate !== 'function') return void setTimeout(ended, 0);
    const seconds = Math.min(Number(duration || filter.duration || filter.Duration) || 1, 1);
    element.animate([{opacity: 0}, {opacity: getComputedStyle(element).opacity}], seconds * 1000).finished.then(ended, ended);
  };
  filter.Apply = filter.apply;
  filter.Play = filter.play;
  filter.Stop = filter.stop;
  return filter;
};

const filterCollections = new WeakMap();
getter(HTMLElement.prototype, 'filters', function () {
  let collection = filterCollections.get(this);
  if (collection) return collection;
  const element = this;
  const made = new Map();
  const named = (name) => {
    const key = String(name).toLowerCase();
    if (!made.has(key)) made.set(key, makeFilter(element, String(name)));
    return made.get(key);
  };
  const declared = () => (oldFilterTexts.get(element.style) || element.getAttribute('style') || '')
    .match(/(progid:\s*)?[a-z.]+\s*\([^)]*\)/gi) || [];
  const nameOf = (text) => text.replace(/^progid:\s*/i, '').replace(/\s*\(.*$/, '');
  collection = new Proxy({}, {
    get(target, key) {
      if (typeof key === 'symbol') return undefined;
      if (key === 'length') return declared().length;
      if (key === 'item') return (index) => typeof index === 'number' ? named(nameOf(declared()[index] || 'none')) : named(index);
      if (/^\d+$/.test(key)) return named(nameOf(declared()[+key] || 'none'));
      return named(key);
    },
  });
  filterCollections.set(this, collection);
  return collection;
});

// Filters written in a style attribute or a style sheet, once the page is parsed: the
// engine dropped them, so the sheets' own text is read again.
const opacityRules = (sheetText) => {
  let rules = '';
  for (const rule of sheetText.matchAll(/([^{}@;]+)\{([^{}]*)\}/g)) {
    const declaration = /(?:^|;)\s*(?:-ms-)?filter\s*:\s*([^;]*)/i.exec(rule[2]);
    const opacity = declaration && opacityOf(declaration[1].replace(/^\s*['"]|['"]\s*$/g, ''));
    if (opacity !== null && opacity !== undefined) rules += rule[1].trim() + '{opacity:' + opacity + '}\n';
  }
  return rules;
};
const addRulesAfter = (node, rules) => {
  if (!rules) return;
  const style = document.createElement('style');
  style.textContent = rules;
  node.after(style);
};
// Pages of the old browser's time are shown in quirks mode or under an HTML 4 document type;
// a page that declares itself HTML5 has no old filters to look for.
const ofTheOldTime = () => document.compatMode === 'BackCompat' || !document.doctype || !!document.doctype.publicId;
whenParsed(() => {
  if (!ofTheOldTime()) return;
  for (const element of document.querySelectorAll('[style*="alpha" i]')) {
    const opacity = opacityOf(element.getAttribute('style'));
    if (opacity !== null) element.style.opacity = String(opacity);
  }
  for (const style of document.querySelectorAll('style')) {
    if (/alpha\s*\(/i.test(style.textContent)) addRulesAfter(style, opacityRules(style.textContent));
  }
});
// A linked sheet's text is read again once the page has loaded, from the engine's cache, so
// that the page's own loading waits for nothing.
addEventListener('load', () => {
  if (!ofTheOldTime()) return;
  for (const link of document.querySelectorAll('link[rel~="stylesheet" i][href]')) {
    const request = new XMLHttpRequest();
    request.onload = () => {
      if (request.status === 200 && /alpha\s*\(/i.test(request.responseText))
        addRulesAfter(link, opacityRules(request.responseText));
    };
    request.open('GET', link.href);
    request.send();
  }
}, {once: true});

// ---- text ranges and the selection --------------------------------------------------
// The text of an element as one string, with the text node and offset of each character,
// for ranges that move and search by characters.
class PageText {
  constructor(root) {
    this.nodes_ = [];
    this.value = '';
    // The text a page shows: not that of its scripts and style sheets.
    const shown = {acceptNode: (node) => (/^(SCRIPT|STYLE|NOSCRIPT|TEMPLATE)$/.test(node.parentNode.nodeName)
      ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_ACCEPT)};
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT, shown);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      this.nodes_.push({node, start: this.value.length});
      this.value += node.data;
    }
    this.length = this.value.length;
  }
  // The character offset of a boundary point.
  offsetOf(container, offset) {
    if (container.nodeType === Node.TEXT_NODE) {
      const entry = this.nodes_.find((e) => e.node === container);
      return entry ? entry.start + offset : 0;
    }
    const probe = document.createRange();
    probe.setStart(container, offset);
    const after = this.nodes_.find((e) => probe.comparePoint(e.node, 0) >= 0);
    return after ? after.start : this.length;
  }
  // The point of a character offset: a start in the node the character is in, an end in the
  // node the character before it is in.
  pointAt(offset, atEnd) {
    const entry = this.nodes_.find((e) => (atEnd ? offset <= e.start + e.node.length && offset > e.start
                                                  : offset < e.start + e.node.length)) ||
                  this.nodes_[this.nodes_.length - 1];
    return entry ? [entry.node, Math.max(0, Math.min(offset - entry.start, entry.node.length))] : [document.body, 0];
  }
  setRange(range, from, to) {
    range.setStart(...this.pointAt(from, false));
    range.setEnd(...this.pointAt(to, from < to));
  }
}

class TextRange {
  constructor(field, range, start, end) {
    this.field_ = field;
    this.range_ = range;
    this.start_ = start;
    this.end_ = end;
  }
  get text() { return this.field_ ? this.field_.value.slice(this.start_, this.end_) : this.range_.toString(); }
  set text(value) {
    const text = String(value);
    if (this.field_) {
      this.field_.setRangeText(text, this.start_, this.end_, 'end');
      this.end_ = this.start_ + text.length;
      return;
    }
    this.range_.deleteContents();
    this.range_.insertNode(document.createTextNode(text));
  }
  get htmlText() {
    if (this.field_) return this.text;
    const holder = document.createElement('div');
    holder.appendChild(this.range_.cloneContents());
    return holder.innerHTML;
  }
  select() {
    if (this.field_) {
      this.field_.focus();
      this.field_.setSelectionRange(this.start_, this.end_);
      return;
    }
    const selection = getSelection();
    selection.removeAllRanges();
    selection.addRange(this.range_);
  }
  collapse(toStart = true) {
    if (this.field_) {
      if (toStart) this.end_ = this.start_; else this.start_ = this.end_;
    } else {
      this.range_.collapse(toStart);
    }
  }
  moveStart(unit, count = 1) { return this.move_('start_', count); }
  moveEnd(unit, count = 1) { return this.move_('end_', count); }
  // Moves an edge by characters; in the page, over the text of the body.
  move_(edge, count) {
    if (this.field_) {
      const before = this[edge];
      this[edge] = Math.max(0, Math.min(this.field_.value.length, before + Number(count)));
      if (this.start_ > this.end_) this.end_ = this.start_;
      return this[edge] - before;
    }
    const text = new PageText(document.body);
    const start = text.offsetOf(this.range_.startContainer, this.range_.startOffset);
    const end = text.offsetOf(this.range_.endContainer, this.range_.endOffset);
    const moving = edge === 'start_' ? start : end;
    const moved = Math.max(0, Math.min(text.length, moving + Number(count)));
    const [from, to] = edge === 'start_' ? [moved, Math.max(moved, end)] : [Math.min(start, moved), moved];
    text.setRange(this.range_, from, to);
    return moved - moving;
  }
  moveToElementText(element) {
    if (!this.field_) this.range_.selectNodeContents(element);
  }
  // Finds the text from the range's start on (count < 0: backwards from its end), without
  // regard to case unless flags has 4, as whole words when it has 2; the range becomes the
  // text found.
  findText(searched, count = 1, flags = 0) {
    const wanted = String(searched);
    if (!wanted) return false;
    const matchCase = (flags & 4) !== 0, wholeWord = (flags & 2) !== 0;
    const fold = (value) => (matchCase ? value : value.toLowerCase());
    const text = this.field_ ? null : new PageText(document.body);
    const whole = this.field_ ? this.field_.value : text.value;
    const start = this.field_ ? this.start_ : text.offsetOf(this.range_.startContainer, this.range_.startOffset);
    const end = this.field_ ? this.end_ : text.offsetOf(this.range_.endContainer, this.range_.endOffset);
    const haystack = fold(whole), needle = fold(wanted);
    const isWord = (at) => !wholeWord || (!/[\p{L}\p{N}_]/u.test(whole.charAt(at - 1) || ' ') &&
                                          !/[\p{L}\p{N}_]/u.test(whole.charAt(at + needle.length) || ' '));
    let at = -1;
    if (Number(count) < 0) {
      for (let from = end - needle.length; from >= 0; --from) {
        from = haystack.lastIndexOf(needle, from);
        if (from < 0) break;
        if (isWord(from)) { at = from; break; }
      }
    } else {
      for (let from = start; from <= haystack.length; ++from) {
        from = haystack.indexOf(needle, from);
        if (from < 0) break;
        if (isWord(from)) { at = from; break; }
      }
    }
    if (at < 0) return false;
    if (this.field_) {
      this.start_ = at;
      this.end_ = at + wanted.length;
    } else {
      text.setRange(this.range_, at, at + wanted.length);
    }
    return true;
  }
  get boundingLeft() { return Math.round(this.bounds_().left); }
  get boundingTop() { return Math.round(this.bounds_().top); }
  get boundingWidth() { return Math.round(this.bounds_().width); }
  get boundingHeight() { return Math.round(this.bounds_().height); }
  bounds_() { return this.field_ ? this.field_.getBoundingClientRect() : this.range_.getBoundingClientRect(); }
  parentElement() {
    if (this.field_) return this.field_;
    const node = this.range_.commonAncestorContainer;
    return node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement;
  }
  pasteHTML(html) {
    if (this.field_) {
      this.text = html;
      return;
    }
    this.range_.deleteContents();
    this.range_.insertNode(this.range_.createContextualFragment(String(html)));
  }
  duplicate() { return new TextRange(this.field_, this.range_ && this.range_.cloneRange(), this.start_, this.end_); }
  execCommand(command, showInterface, value) { this.select(); return document.execCommand(command, showInterface, value); }
}

const rangeOver = (element) => {
  if (isField(element)) return new TextRange(element, null, 0, element.value.length);
  const range = document.createRange();
  range.selectNodeContents(element);
  return new TextRange(null, range, 0, 0);
};
for (const kind of [HTMLBodyElement, HTMLInputElement, HTMLTextAreaElement, HTMLButtonElement]) {
  method(kind.prototype, 'createTextRange', function () { return rangeOver(this); });
}

const selectedField = () => {
  const active = document.activeElement;
  return isField(active) && active.selectionStart !== active.selectionEnd ? active : null;
};
const oldSelection = {
  get type() { return selectedField() || !getSelection().isCollapsed ? 'Text' : 'None'; },
  createRange() {
    const field = selectedField() || (isField(document.activeElement) ? document.activeElement : null);
    if (field) return new TextRange(field, null, field.selectionStart, field.selectionEnd);
    const selection = getSelection();
    const range = selection.rangeCount ? selection.getRangeAt(0).cloneRange() : document.createRange();
    return new TextRange(null, range, 0, 0);
  },
  createRangeCollection() { return [this.createRange()]; },
  empty() {
    const field = selectedField();
    if (field) field.setSelectionRange(field.selectionEnd, field.selectionEnd);
    getSelection().removeAllRanges();
  },
  clear() {
    const field = selectedField();
    if (field) field.setRangeText('');
    else if (getSelection().rangeCount) getSelection().deleteFromDocument();
  },
};
getter(Document.prototype, 'selection', () => oldSelection);

// ---- document.all and element.all ----------------------------------------------------
// Callable by id or name, with item, namedItem, tags and length, and true in a test, as the
// old engine gave it; what the engine's own collection answers, it answers.
const allOf = (root) => {
  const everything = () => root.getElementsByTagName('*');
  const named = (name) => {
    const escaped = CSS.escape(String(name));
    const found = root.querySelectorAll('[id="' + escaped + '"],[name="' + escaped + '"]');
    return found.length === 0 ? null : found.length === 1 ? found[0] : found;
  };
  const item = (name, index) => {
    if (typeof name === 'number' || /^\d+$/.test(String(name))) return everything()[Number(name)] || null;
    const found = named(name);
    if (found && index !== undefined && found.length !== undefined) return found[index] || null;
    return found;
  };
  const members = {
    item,
    namedItem: (name) => named(name),
    tags: (name) => callable(root.getElementsByTagName(String(name))),
    urns: () => [],
  };
  return new Proxy(function all() {}, {
    apply: (target, self, args) => item(...args),
    get(target, key) {
      if (key === Symbol.iterator) return () => everything()[Symbol.iterator]();
      if (typeof key === 'symbol') return undefined;
      if (key === 'length') return everything().length;
      if (Object.prototype.hasOwnProperty.call(members, key)) return members[key];
      if (/^\d+$/.test(key)) return everything()[Number(key)];
      const found = named(key);
      return found === null ? undefined : found;
    },
    has: (target, key) => typeof key === 'string' && (key === 'length' || key in members || named(key) !== null),
  });
};
const documentAll = allOf(document);
Object.defineProperty(document, 'all', {configurable: true, get: () => documentAll});
getter(Element.prototype, 'all', function () { return allOf(this); });

// ---- the window's old members -------------------------------------------------------
method(window, 'navigate', (address) => { location.href = String(address); });
method(window, 'execScript', (code, language) => {
  if (language && !/^j(ava)?script$/i.test(language)) throw new Error('Only JavaScript can run');
  return (0, eval)(String(code));
});
getter(Document.prototype, 'parentWindow', function () { return this.defaultView; });
getter(Document.prototype, 'frames', function () { return this.defaultView; });
getter(Element.prototype, 'sourceIndex', function () {
  return Array.prototype.indexOf.call(this.ownerDocument.getElementsByTagName('*'), this);
});
method(Node.prototype, 'removeNode', function (deep) {
  if (!deep) while (this.firstChild) this.parentNode.insertBefore(this.firstChild, this);
  this.remove();
  return this;
});
method(Node.prototype, 'replaceNode', function (replacement) {
  if (this.parentNode) this.parentNode.replaceChild(replacement, this);
  return this;
});
method(Node.prototype, 'swapNode', function (other) {
  const mark = document.createComment('');
  other.replaceWith(mark);
  this.replaceWith(other);
  mark.replaceWith(this);
  return this;
});
// Puts the element inside the one given ('outside', as it was by default) or its children
// inside it ('inside').
method(Element.prototype, 'applyElement', function (wrapper, where) {
  if (String(where || 'outside').toLowerCase() === 'inside') {
    while (this.firstChild) wrapper.appendChild(this.firstChild);
    this.appendChild(wrapper);
  } else {
    if (this.parentNode) this.parentNode.replaceChild(wrapper, this);
    wrapper.appendChild(this);
  }
  return wrapper;
});
const uniqueIds = new WeakMap();
let lastUniqueId = 0;
getter(Element.prototype, 'uniqueID', function () {
  if (!uniqueIds.has(this)) uniqueIds.set(this, 'ms__id' + ++lastUniqueId);
  return uniqueIds.get(this);
});

// What the old browser did with favourites and its interface does nothing here.
const external = window.external;
if (external) {
  for (const name of ['AddFavorite', 'AddDesktopComponent', 'AddChannel', 'AddToFavoritesBar',
                      'AutoCompleteSaveForm', 'AutoScan', 'ImportExportFavorites', 'NavigateAndFind',
                      'ShowBrowserUI', 'addFavorite']) {
    method(external, name, () => undefined);
  }
  method(external, 'IsSubscribed', () => false);
}

// The clipboard of the course: what one course page puts there, another reads, within this
// run of the shell; the desktop's clipboard is not reached.
const clipboardKey = 'ulix-course-clipboard';
const clipboardFormat = (format) => /^(text|url)$/i.test(String(format)) ? String(format).toLowerCase() : null;
const clipboard = {
  getData(format) {
    const kind = clipboardFormat(format);
    try { return kind ? localStorage.getItem(clipboardKey + '-' + kind) : null; } catch (e) { return null; }
  },
  setData(format, text) {
    const kind = clipboardFormat(format);
    if (!kind) return false;
    try { localStorage.setItem(clipboardKey + '-' + kind, String(text).slice(0, 1 << 20)); return true; } catch (e) { return false; }
  },
  clearData(format) {
    for (const kind of format ? [clipboardFormat(format)] : ['text', 'url']) {
      try { if (kind) localStorage.removeItem(clipboardKey + '-' + kind); } catch (e) {}
    }
    return true;
  },
};
getter(window, 'clipboardData', () => clipboard);

// ---- dialogs --------------------------------------------------------------------------
// A modal dialog is a window of the shell's, showing a course page; the calling script
// waits for it, in a request the shell answers with the dialog's return value when it closes.
// The arguments travel as data, so a dialog gets a copy of what it is given.
const encoded = (value) => {
  try { return stringify({value}); } catch (e) { return '{}'; }
};
method(window, 'showModalDialog', (address, dialogArguments, features) => {
  // Each value is escaped whole, spaces too, as the shell reads them back.
  const query = [['url', new URL(String(address), document.baseURI).href], ['arguments', encoded(dialogArguments)],
                 ['features', features === undefined ? '' : String(features)]]
    .map(([name, value]) => name + '=' + encodeURIComponent(value)).join('&');
  const request = new XMLHttpRequest();
  request.open('GET', 'ulix://course/ulix-shell/modal-dialog?' + query, false);
  try {
    request.send();
    return JSON.parse(request.responseText).value;
  } catch (e) {
    return undefined;
  }
});

// A modeless dialog is a popup of the given size with the arguments as they are.
const popupFeatures = (features) => {
  const value = (name) => {
    const found = new RegExp('(?:^|;)\\s*' + name + '\\s*[:=]\\s*([\\d.]+)', 'i').exec(String(features || ''));
    return found ? Math.round(parseFloat(found[1])) : null;
  };
  const width = value('dialogWidth') || 400;
  const height = value('dialogHeight') || 300;
  let text = 'width=' + width + ',height=' + height;
  if (value('dialogLeft') !== null) text += ',left=' + value('dialogLeft');
  if (value('dialogTop') !== null) text += ',top=' + value('dialogTop');
  return text;
};
// Its window is named for its arguments, which it then takes from its opener as they are.
const modelessName = 'ulix-modeless-';
method(window, 'showModelessDialog', (address, dialogArguments, features) => {
  if (!window.__ulixModelessArguments) Object.defineProperty(window, '__ulixModelessArguments', {value: new Map()});
  const name = modelessName + Math.random().toString(36).slice(2);
  window.__ulixModelessArguments.set(name, dialogArguments);
  return window.open(String(address), name, popupFeatures(features));
});
// ---- window.createPopup ------------------------------------------------------------------
// The old browser's popup: a borderless box over the page with a document of its own, shown
// at a place relative to an element (without one, to the view's corner, as near as a page in
// a view comes to the screen's), closed by hide() or by a press anywhere outside it.
method(window, 'createPopup', () => {
  const frame = document.createElement('iframe');
  frame.setAttribute('frameborder', '0');
  frame.style.cssText = 'position:absolute;display:none;border:0;margin:0;padding:0;z-index:2147483647;background:#fff';
  (document.body || document.documentElement).appendChild(frame);
  const inner = frame.contentDocument;
  inner.open();
  inner.write('<html><body style="margin:0"></body></html>');
  inner.close();
  let open = false;
  const hide = () => {
    frame.style.display = 'none';
    open = false;
  };
  document.addEventListener('mousedown', (event) => { if (open && event.target !== frame) hide(); }, true);
  return {
    document: inner,
    get isOpen() { return open; },
    show(x, y, width, height, element) {
      const box = element && element.getBoundingClientRect ? element.getBoundingClientRect() : {left: 0, top: 0};
      Object.assign(frame.style, {
        left: (Number(x) || 0) + box.left + scrollX + 'px', top: (Number(y) || 0) + box.top + scrollY + 'px',
        width: (Number(width) || 0) + 'px', height: (Number(height) || 0) + 'px', display: 'block',
      });
      open = true;
    },
    hide,
  };
});

// ---- XML: the old browser's parser and its request object ---------------------------------
// new ActiveXObject('Microsoft.XMLDOM') and its later names gave a document that loads and
// parses XML (load, loadXML, parseError), finds nodes by XPath (selectNodes,
// selectSingleNode) and writes them back (xml, text); 'Microsoft.XMLHTTP' gave the request
// object. Here both read course files only, the page's own folder tree, as the old browser
// on a disc did; any other object's name fails as it did for one not installed. Only a page
// of the old browser's time sees ActiveXObject at all: a page of today keeps taking its own
// branch where it tests for it.
const automationError = (number, text) => Object.assign(new Error(text), {number, description: text});
const cannotCreate = () => automationError(-2146827859, 'Сервер программирования объектов не может создать объект');
const refused = () => automationError(-2147024891, 'Отказано в доступе.');
const courseAddress = (address) => {
  const url = new URL(String(address), document.baseURI);
  if (url.origin !== location.origin) throw refused();
  return url.href;
};

const nodeList = (nodes) => {
  const list = Array.from(nodes);
  let next = 0;
  return Object.assign(list, {item: (index) => list[index] || null, nextNode: () => list[next++] || null,
                              reset: () => { next = 0; }});
};
const evaluated = (context, path, type) => {
  const owner = context.nodeType === Node.DOCUMENT_NODE ? context : context.ownerDocument;
  return owner.evaluate(String(path), context, null, type, null);
};
method(Node.prototype, 'selectNodes', function (path) {
  const found = evaluated(this, path, XPathResult.ORDERED_NODE_SNAPSHOT_TYPE);
  const nodes = [];
  for (let index = 0; index < found.snapshotLength; index += 1) nodes.push(found.snapshotItem(index));
  return nodeList(nodes);
});
method(Node.prototype, 'selectSingleNode', function (path) {
  return evaluated(this, path, XPathResult.FIRST_ORDERED_NODE_TYPE).singleNodeValue;
});
getter(Node.prototype, 'xml', function () {
  return this.nodeType === Node.DOCUMENT_NODE && !this.documentElement ? '' : new XMLSerializer().serializeToString(this);
});
getter(Element.prototype, 'text', function () { return this.textContent; },
       function (value) { this.textContent = String(value); });

const parsed = (text) => {
  const xmlDocument = new DOMParser().parseFromString(String(text), 'text/xml');
  const error = xmlDocument.getElementsByTagName('parsererror')[0];
  return error ? {xmlDocument: null, reason: error.textContent.trim()} : {xmlDocument, reason: ''};
};
const readCourseFile = (address, asynchronous, done) => {
  const request = new XMLHttpRequest();
  request.open('GET', courseAddress(address), asynchronous);
  const text = () => (request.status === 200 || request.status === 0) && request.responseText !== '' ? request.responseText : null;
  if (asynchronous) request.onloadend = () => done(text());
  try {
    request.send();
  } catch (e) {
    return null;  // a file the course does not have
  }
  return asynchronous ? undefined : text();
};

// An object of the old browser's own members (`own`) over one of today's (`inner()`), which
// answers for everything else, its methods called on it.
const delegating = (own, inner) => new Proxy(own, {
  get(target, name) {
    if (name in own) return own[name];
    const value = inner()[name];
    return typeof value === 'function' ? value.bind(inner()) : value;
  },
  set(target, name, value) {
    if (name in own) own[name] = value;
    else inner()[name] = value;
    return true;
  },
});

const xmlDocumentObject = () => {
  let current = document.implementation.createDocument(null, null, null);
  const own = {
    async: true, validateOnParse: true, preserveWhiteSpace: false, resolveExternals: false, readyState: 4,
    onreadystatechange: null, ondataavailable: null,
    parseError: {errorCode: 0, reason: '', url: '', line: 0, linepos: 0, srcText: ''},
    setProperty() {}, getProperty: () => 'XPath',
  };
  const take = (text, url) => {
    const {xmlDocument, reason} = text === null ? {xmlDocument: null, reason: 'Не удаётся найти файл.'} : parsed(text);
    own.parseError = {errorCode: xmlDocument ? 0 : -1072896760, reason, url: url || '', line: 0, linepos: 0, srcText: ''};
    current = xmlDocument || document.implementation.createDocument(null, null, null);
    own.readyState = 4;
    return !!xmlDocument;
  };
  const settled = (proxy) => {
    if (typeof own.onreadystatechange === 'function') own.onreadystatechange.call(proxy);
  };
  let proxy = null;
  Object.assign(own, {
    loadXML: (text) => take(text, ''),
    load(address) {
      const url = courseAddress(address);
      if (!own.async) return take(readCourseFile(url, false), url);
      own.readyState = 1;
      readCourseFile(url, true, (text) => { take(text, url); settled(proxy); });
      return true;
    },
    save() { throw refused(); },
  });
  Object.defineProperties(own, {
    xml: {get: () => (current.documentElement ? new XMLSerializer().serializeToString(current) : '')},
    text: {get: () => (current.documentElement ? current.documentElement.textContent : '')},
  });
  proxy = delegating(own, () => current);
  return proxy;
};

const xmlRequestObject = () => {
  const request = new XMLHttpRequest();
  const own = {
    onreadystatechange: null,
    open(method, address, asynchronous) {
      request.open(String(method), courseAddress(address), asynchronous === undefined ? true : !!asynchronous);
    },
    get responseXML() {
      const {xmlDocument} = parsed(request.responseText);
      return xmlDocument;
    },
  };
  request.onreadystatechange = () => {
    if (typeof own.onreadystatechange === 'function') own.onreadystatechange.call(proxy);
  };
  const proxy = delegating(own, () => request);
  return proxy;
};

const automationObjects = [
  [/^(microsoft\.xmldom|msxml2?\.domdocument(\.\d\.0)?|msxml2\.freethreadeddomdocument(\.\d\.0)?)$/i, xmlDocumentObject],
  [/^(microsoft\.xmlhttp|msxml2\.xmlhttp(\.\d\.0)?|msxml2\.serverxmlhttp(\.\d\.0)?)$/i, xmlRequestObject],
];
function ActiveXObject(name) {
  if (!new.target) throw new TypeError('ActiveXObject is a constructor');
  const found = automationObjects.find(([names]) => names.test(String(name).trim()));
  if (!found) throw cannotCreate();
  return found[1]();
}
getter(window, 'ActiveXObject', () => (ofTheOldTime() ? ActiveXObject : undefined));

// ---- XML data islands and data binding ---------------------------------------------------
// <XML ID=dso> holds records (the children of its document element), inline or from SRC; an
// element with DATASRC="#dso" shows them: a table repeats its body's rows once per record,
// any other element shows the current record, each element inside with DATAFLD showing that
// field (a field is a child of the record, its name's case aside). dso.XMLDocument is the
// parsed document, dso.recordset moves the current record (moveFirst, moveNext, EOF,
// fields('name').value), and the elements bound to it follow. The scheme serves an inline
// island's text in a <script type="text/xml">, so that it is read as XML.
const islandDocuments = new WeakMap();  // the <xml> element -> {xmlDocument, records, current, bound}
const recordsOf = (xmlDocument) => (xmlDocument && xmlDocument.documentElement
  ? Array.from(xmlDocument.documentElement.children) : []);
const fieldOf = (record, name) => {
  if (!record) return '';
  const wanted = String(name).toLowerCase();
  const field = Array.from(record.children).find((child) => child.nodeName.toLowerCase() === wanted);
  if (field) return field.textContent;
  const attribute = Array.from(record.attributes).find((item) => item.name.toLowerCase() === wanted);
  return attribute ? attribute.value : '';
};
const showField = (element, value) => {
  const tag = element.tagName;
  if (tag === 'INPUT' || tag === 'TEXTAREA' || tag === 'SELECT') element.value = value;
  else if (tag === 'IMG' || tag === 'FRAME' || tag === 'IFRAME') element.src = value;
  else if (tag === 'A') element.href = value;
  else if (/^html$/i.test(element.getAttribute('dataformatas') || '')) element.innerHTML = value;
  else element.textContent = value;
};
const fillFields = (root, record) => {
  const fields = root.hasAttribute && root.hasAttribute('datafld') ? [root] : [];
  for (const element of [...fields, ...root.querySelectorAll('[datafld]')]) showField(element, fieldOf(record, element.getAttribute('datafld')));
};
const repeatTable = (table, island) => {
  const body = table.tBodies[0];
  if (!body) return;
  if (!table.__ulixTemplate) table.__ulixTemplate = Array.from(body.rows).map((row) => row.cloneNode(true));
  body.replaceChildren();
  for (const record of island.records) {
    for (const template of table.__ulixTemplate) {
      const row = template.cloneNode(true);
      fillFields(row, record);
      body.appendChild(row);
    }
  }
};
const showIsland = (island) => {
  for (const element of island.bound) {
    if (element.tagName === 'TABLE') repeatTable(element, island);
    else fillFields(element, island.records[island.current]);
  }
};
const recordsetOf = (island) => {
  const move = (to) => {
    island.current = Math.max(-1, Math.min(island.records.length, to));
    showIsland(island);
  };
  // The current record's fields, called or asked by name or number: fields('name').value.
  const fieldsOf = () => {
    const record = island.records[island.current];
    const named = (name) => ({name: String(name), get value() { return fieldOf(record, name); }});
    const list = record ? Array.from(record.children).map((child) => named(child.nodeName)) : [];
    return Object.assign((key) => (typeof key === 'number' ? list[key] : named(key)),
                         {count: list.length, item: (key) => (typeof key === 'number' ? list[key] : named(key))});
  };
  return {
    get EOF() { return island.current >= island.records.length || island.records.length === 0; },
    get BOF() { return island.current < 0 || island.records.length === 0; },
    get recordCount() { return island.records.length; },
    get RecordCount() { return island.records.length; },
    get absolutePosition() { return island.current + 1; },
    set absolutePosition(value) { move(Number(value) - 1); },
    get fields() { return fieldsOf(); },
    get Fields() { return fieldsOf(); },
    moveFirst: () => move(0), moveNext: () => move(island.current + 1),
    movePrevious: () => move(island.current - 1), moveLast: () => move(island.records.length - 1),
    MoveFirst: () => move(0), MoveNext: () => move(island.current + 1),
    MovePrevious: () => move(island.current - 1), MoveLast: () => move(island.records.length - 1),
  };
};
const islandOf = (element) => {
  if (islandDocuments.has(element)) return islandDocuments.get(element);
  const holder = element.querySelector('script[type="text/xml"]');
  let text = holder ? holder.textContent : null;
  if (text === null && element.getAttribute('src')) {
    try { text = readCourseFile(element.getAttribute('src'), false); } catch (e) { text = null; }
  }
  const {xmlDocument} = text === null ? {xmlDocument: null} : parsed(text.trim());
  const island = {xmlDocument, records: recordsOf(xmlDocument), current: 0, bound: []};
  islandDocuments.set(element, island);
  Object.defineProperty(element, 'XMLDocument', {configurable: true, get: () => island.xmlDocument});
  Object.defineProperty(element, 'documentElement', {configurable: true,
                                                      get: () => island.xmlDocument && island.xmlDocument.documentElement});
  const recordset = recordsetOf(island);
  Object.defineProperty(element, 'recordset', {configurable: true, get: () => recordset});
  return island;
};
whenParsed(() => {
  if (!ofTheOldTime()) return;
  for (const element of document.getElementsByTagName('xml')) islandOf(element);
  for (const element of document.querySelectorAll('[datasrc]')) {
    const source = /^#(.+)$/.exec(element.getAttribute('datasrc').trim());
    const holder = source && document.getElementById(source[1]);
    if (!holder || holder.tagName !== 'XML') continue;
    const island = islandOf(holder);
    island.bound.push(element);
  }
  for (const element of document.getElementsByTagName('xml')) showIsland(islandOf(element));
});

// ---- the userData behaviour ---------------------------------------------------------------
// An element given `behavior: url(#default#userData)` (in its style, a style sheet's rule, or
// by addBehavior) keeps the attributes a script sets on it in a store of its own: save(name)
// keeps them for the course, in the folder of the page, until their `expires` date if it has
// one; load(name) has them back, on any later visit. getAttribute reads them, the element's
// own attributes where the store has none; XMLDocument shows them as the old browser did.
const userDataElements = new WeakMap();  // element -> the attributes of its store
const askUserData = (query) => {
  const request = new XMLHttpRequest();
  try {
    request.open('GET', 'ulix://course/ulix-shell/userdata?page=' + encodeURIComponent(location.pathname) + query, false);
    request.send();
    return request.responseText;
  } catch (e) {
    return '';
  }
};
const setAttributeOf = Element.prototype.setAttribute;
const getAttributeOf = Element.prototype.getAttribute;
const removeAttributeOf = Element.prototype.removeAttribute;
const giveUserData = (element) => {
  if (userDataElements.has(element)) return;
  const stored = new Map();
  userDataElements.set(element, stored);
  let expires = '';
  const own = (name, value) => Object.defineProperty(element, name, {configurable: true, writable: true, value});
  own('setAttribute', function (name, value) { stored.set(String(name), String(value)); });
  own('getAttribute', function (name) {
    return stored.has(String(name)) ? stored.get(String(name)) : getAttributeOf.call(element, name);
  });
  own('removeAttribute', function (name) {
    if (!stored.delete(String(name))) removeAttributeOf.call(element, name);
  });
  own('save', function (name) {
    const until = Date.parse(expires);
    const query = '&name=' + encodeURIComponent(String(name)) + '&save=' + encodeURIComponent(stringify(Object.fromEntries(stored))) +
                  '&expires=' + (isNaN(until) ? '' : Math.floor(until / 1000));
    if (askUserData(query) !== 'true') throw automationError(-2147024882, 'Недостаточно памяти для завершения операции.');
  });
  own('load', function (name) {
    let kept = {};
    try { kept = JSON.parse(askUserData('&name=' + encodeURIComponent(String(name))) || '{}'); } catch (e) {}
    stored.clear();
    for (const [key, value] of Object.entries(kept)) stored.set(key, String(value));
  });
  Object.defineProperty(element, 'expires', {configurable: true, get: () => expires, set: (value) => { expires = String(value); }});
  Object.defineProperty(element, 'XMLDocument', {configurable: true, get: () => {
    const xmlDocument = document.implementation.createDocument(null, 'ROOTSTUB', null);
    for (const [key, value] of stored) setAttributeOf.call(xmlDocument.documentElement, key, value);
    return xmlDocument;
  }});
};
// ---- behaviours: components in .htc files ----------------------------------------------------
// `behavior: url(menu.htc)` (or addBehavior('menu.htc')) gave an element a component written in
// a file of the course: its <PUBLIC:ATTACH EVENT="onmouseover" ONEVENT="…"> handlers, its
// <PUBLIC:PROPERTY NAME="…"> properties (with GET and PUT functions, or kept as given, first
// from the element's attribute of that name), its <PUBLIC:METHOD NAME="…"> methods, and its
// script, which sees `element` and the properties by their names. oncontentready and
// ondocumentready come once it is attached. Its script runs with the page's rights only, and
// a component that is not a course file is not read.
const components = new Map();  // the address of an .htc file -> its parts, or null
const lower = (text) => String(text).toLowerCase();
const attributesOf = (tag) => {
  const found = {};
  for (const [, name, doubled, single, plain] of tag.matchAll(/([\w:-]+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+))/g)) {
    found[lower(name)] = doubled ?? single ?? plain;
  }
  return found;
};
const componentAt = (address) => {
  let url;
  try { url = courseAddress(address); } catch (e) { return null; }
  if (components.has(url)) return components.get(url);
  const source = readCourseFile(url, false);
  let parts = null;
  if (source !== null) {
    const tags = (kind) => [...source.matchAll(new RegExp(`<(?:public:)?${kind}\\b([^>]*)>`, 'gi'))].map((match) => attributesOf(match[1]));
    const scripts = [...source.matchAll(/<script\b([^>]*)>([\s\S]*?)<\/script\s*>/gi)]
      .filter((match) => !/vbs/i.test(match[1])).map((match) => match[2]);
    parts = {attach: tags('attach'), properties: tags('property'), methods: tags('method'), script: scripts.join('\n')};
  }
  components.set(url, parts);
  return parts;
};
const attachComponent = (element, address) => {
  const parts = componentAt(address);
  if (!parts) return false;
  const values = new Map();
  const scope = {};
  for (const property of parts.properties) {
    const name = property.name;
    if (!name) continue;
    const given = element.getAttribute(name);
    values.set(name, given !== null ? given : property.value);
    Object.defineProperty(scope, name, {get: () => element[name], set: (value) => { element[name] = value; }});
  }
  const functionNames = [...parts.script.matchAll(/function\s+([\w$]+)\s*\(/g)].map((match) => match[1]);
  const handlers = parts.attach.map((attach) => attach.onevent || '');
  let made;
  try {
    made = new Function('element', '__scope', `with (__scope) {\n${parts.script}\n;return {functions: {${
      functionNames.map((name) => `${JSON.stringify(name)}: typeof ${name} === 'function' ? ${name} : undefined`).join(', ')}}, ` +
      `handlers: [${handlers.map((code) => `function (event) { ${code} }`).join(', ')}]};\n}`)(element, scope);
  } catch (e) {
    setTimeout(() => { throw e; });
    return false;
  }
  for (const property of parts.properties) {
    const name = property.name;
    if (!name) continue;
    const getter = property.get && made.functions[property.get];
    const putter = property.put && made.functions[property.put];
    Object.defineProperty(element, name, {
      configurable: true,
      get: () => (getter ? getter.call(element) : values.get(name)),
      set: (value) => (putter ? putter.call(element, value) : values.set(name, value)),
    });
  }
  for (const item of parts.methods) {
    const implementation = made.functions[item.internalname || item.name];
    if (item.name && implementation) Object.defineProperty(element, item.name, {configurable: true, writable: true, value: implementation});
  }
  const later = [];
  parts.attach.forEach((attach, index) => {
    const event = lower(attach.event || '').replace(/^on/, '');
    const handler = (happened) => made.handlers[index].call(element, happened || window.event);
    if (event === 'contentready' || event === 'documentready') later.push(handler);
    else if (event) (attach.for === 'window' ? window : attach.for === 'document' ? document : element).addEventListener(event, handler);
  });
  for (const handler of later) {
    try { handler(); } catch (e) { setTimeout(() => { throw e; }); }
  }
  return true;
};

const behaviourAddresses = (declarations) =>
  [...String(declarations).matchAll(/behavior\s*:\s*([^;}]*)/gi)].flatMap((found) =>
    [...found[1].matchAll(/url\(\s*['"]?([^'")\s]+)['"]?\s*\)/gi)].map((address) => address[1]));
const giveBehaviour = (element, address) => {
  if (/^#default#userdata$/i.test(address)) {
    giveUserData(element);
    return true;
  }
  return attachComponent(element, address);
};
let behaviourIds = 0;
method(Element.prototype, 'addBehavior', function (address) {
  return giveBehaviour(this, String(address).trim()) ? ++behaviourIds : 0;
});
method(Element.prototype, 'removeBehavior', () => true);
whenParsed(() => {
  if (!ofTheOldTime()) return;
  for (const element of document.querySelectorAll('[style*="behavior" i]')) {
    for (const address of behaviourAddresses(element.getAttribute('style'))) giveBehaviour(element, address);
  }
  // The engine drops the rule's property it does not know, so its text is read here.
  for (const style of document.querySelectorAll('style')) {
    const rules = style.textContent.match(/[^{}]+\{[^}]*\}/g) || [];
    for (const rule of rules) {
      const addresses = behaviourAddresses(rule.slice(rule.indexOf('{')));
      if (!addresses.length) continue;
      try {
        for (const element of document.querySelectorAll(rule.slice(0, rule.indexOf('{')).trim())) {
          for (const address of addresses) giveBehaviour(element, address);
        }
      } catch (e) {}
    }
  }
});

// ---- CSS expressions ------------------------------------------------------------------------
// `width: expression(document.body.clientWidth - 20)` in a style attribute or a style sheet, and
// style.setExpression('width', '…'): the old engine worked the value out with the element as
// `this` and again whenever the page changed. Here they are worked out with the page's own
// rights when the page has been parsed and, ten times a second at most, after it is resized,
// scrolled, clicked, typed into, changed or laid out anew. A bare number is in pixels. A page keeps 200 at
// most, and when working them out takes more than 50 ms five times in a row they are worked out
// no more.
const lengthProperties = /^(width|height|left|top|right|bottom|(min|max)-(width|height)|margin.*|padding.*|font-size|line-height|text-indent|border.*-width)$/;
const expressions = new Map();  // element -> Map(CSS property -> {code, run})
const mostExpressions = 200;
const slowestRound = 50;
const roundsApart = 100;
const slowRoundsInARow = 5;
let expressionCount = 0, expressionsStopped = false, roundPending = false, slowRounds = 0;
const cssName = (name) => String(name).trim().replace(/[A-Z]/g, (capital) => '-' + capital.toLowerCase()).toLowerCase();
const applyExpression = (element, property, entry) => {
  let value;
  try { value = entry.run.call(element); } catch (e) { return; }
  if (value === undefined || value === null) return;
  const text = typeof value === 'number' && lengthProperties.test(property) ? value + 'px' : String(value);
  if (element.style.getPropertyValue(property) !== text) element.style.setProperty(property, text);
};
const workOutExpressions = () => {
  roundPending = false;
  if (expressionsStopped) return;
  const started = performance.now();
  for (const [element, byProperty] of expressions) {
    if (!element.isConnected) continue;
    for (const [property, entry] of byProperty) applyExpression(element, property, entry);
  }
  // A round may wait on a layout the page needed anyway; only rounds slow time after time stop them.
  slowRounds = performance.now() - started > slowestRound ? slowRounds + 1 : 0;
  if (slowRounds >= slowRoundsInARow) expressionsStopped = true;
};
let lastRound = 0;
const laterRound = () => {
  if (roundPending || expressionsStopped || expressions.size === 0) return;
  roundPending = true;
  const wait = Math.max(0, lastRound + roundsApart - performance.now());
  setTimeout(() => requestAnimationFrame(() => {
    lastRound = performance.now();
    workOutExpressions();
  }), wait);
};
const keepExpression = (element, property, code) => {
  const name = cssName(property);
  let byProperty = expressions.get(element);
  if (!byProperty) expressions.set(element, byProperty = new Map());
  if (!byProperty.has(name)) {
    if (expressionCount >= mostExpressions) return;
    expressionCount += 1;
  }
  let run;
  try { run = new Function('return (' + code + ');'); } catch (e) { return; }
  const entry = {code: String(code), run};
  byProperty.set(name, entry);
  applyExpression(element, name, entry);
  watchForExpressions();
};
let watchingExpressions = false;
const watchForExpressions = () => {
  if (watchingExpressions) return;
  watchingExpressions = true;
  for (const type of ['resize', 'scroll', 'click', 'keyup', 'load']) addEventListener(type, laterRound, {capture: true, passive: true});
  new MutationObserver(laterRound).observe(document.documentElement, {subtree: true, childList: true, attributes: true,
                                                                      characterData: true});
  // The layout changes too when a scroll bar comes or the view is zoomed.
  const layout = new ResizeObserver(laterRound);
  layout.observe(document.documentElement);
  if (document.body) layout.observe(document.body);
};
const dropExpression = (element, property) => {
  const byProperty = expressions.get(element);
  if (byProperty && byProperty.delete(cssName(property))) expressionCount -= 1;
};
// The text of every `property: expression(…)` in a declaration block, its parentheses balanced.
const expressionsIn = (declarations) => {
  const found = [];
  const start = /([a-z-]+)\s*:\s*expression\s*\(/gi;
  for (let match; (match = start.exec(declarations));) {
    let depth = 1, at = start.lastIndex;
    for (; at < declarations.length && depth > 0; at += 1) depth += declarations[at] === '(' ? 1 : declarations[at] === ')' ? -1 : 0;
    if (depth === 0) found.push([match[1], declarations.slice(start.lastIndex, at - 1)]);
    start.lastIndex = at;
  }
  return found;
};
const expressionMethods = (owner) => ({
  setExpression(property, code) { const element = owner(this); if (element) keepExpression(element, property, code); },
  removeExpression(property) { const element = owner(this); if (element) dropExpression(element, property); return true; },
  getExpression(property) {
    const element = owner(this);
    const entry = element && expressions.get(element) && expressions.get(element).get(cssName(property));
    return entry ? entry.code : '';
  },
});
for (const [target, owner] of [[CSSStyleDeclaration.prototype, (style) => shared.styleOwner(style)],
                               [Element.prototype, (element) => element]]) {
  for (const [name, value] of Object.entries(expressionMethods(owner))) method(target, name, value);
}
whenParsed(() => {
  if (!ofTheOldTime()) return;
  for (const element of document.querySelectorAll('[style*="expression" i]')) {
    for (const [property, code] of expressionsIn(element.getAttribute('style'))) keepExpression(element, property, code);
  }
  for (const style of document.querySelectorAll('style')) {
    for (const rule of style.textContent.match(/[^{}]+\{[^}]*\}/g) || []) {
      const found = expressionsIn(rule.slice(rule.indexOf('{') + 1));
      if (!found.length) continue;
      let elements = [];
      try { elements = document.querySelectorAll(rule.slice(0, rule.indexOf('{')).trim()); } catch (e) {}
      for (const element of elements) for (const [property, code] of found) keepExpression(element, property, code);
    }
  }
});

// ---- clips and sounds inside pages -----------------------------------------------------
// The old browser played <embed> clips, the media player objects, <img dynsrc> and
// <bgsound> with its media player, in the element's box. Here the shell plays them: this
// script tells it each element's clip and settings, where its box lies (in the top
// viewport, frames included), and what the page's scripts ask of the player.
const clipSuffix = /\.(avi|mpe?g|mpe|m1v|mov|qt|asf|wmv|mp4|m4v|wav|midi?|rmi|mp3|au|snd|aiff?|aifc|wma)([?#]|$)/i;
const playerClass = /^(clsid:)?\{?(22D6F312-B0F6-11D0-94AB-0080C74C7E95|6BF52A52-394A-11D3-B153-00C04F79FAA6|05589FA1-C356-11CE-BF01-00AA0055595A)\}?$/i;
const newerPlayerClass = /6BF52A52-394A-11D3-B153-00C04F79FAA6/i;
const frameKey = Math.random().toString(36).slice(2, 10);
const tracked = new Map();  // id -> {element, place}
let lastId = 0;

const yes = (value, otherwise) => value === null || value === undefined || String(value).trim() === ''
  ? otherwise : !/^(false|0|no|off)$/i.test(String(value).trim());
// How many times a clip runs: a number, true or -1 or "infinite" for ever (0 here), false once.
const runsOf = (value, otherwise) => {
  if (value === null || value === undefined || String(value).trim() === '') return otherwise;
  const text = String(value).trim();
  if (/^(true|-1|infinite)$/i.test(text)) return 0;
  const count = parseInt(text, 10);
  return count > 0 ? count : 1;
};
const parametersOf = (object) => {
  const parameters = {};
  for (const parameter of object.querySelectorAll('param')) {
    parameters[String(parameter.getAttribute('name') || '').toLowerCase()] = parameter.getAttribute('value');
  }
  return parameters;
};

// What an element asks of the player; nothing for an element that holds no clip.
const describe = (element) => {
  const tag = element.tagName;
  if (tag === 'EMBED') {
    const source = element.getAttribute('src');
    const type = element.getAttribute('type') || '';
    if (!source || !(clipSuffix.test(source) || /^(audio|video)\/|x-mplayer2|x-ms-/i.test(type))) return null;
    const hidden = yes(element.getAttribute('hidden'), false);
    return {source, autostart: yes(element.getAttribute('autostart'), true),
            runs: runsOf(element.getAttribute('loop') || element.getAttribute('playcount'), 1),
            controls: !hidden && yes(element.getAttribute('showcontrols') ?? element.getAttribute('controls'), true),
            hasBox: !hidden};
  }
  if (tag === 'OBJECT' && playerClass.test(element.getAttribute('classid') || '')) {
    const parameters = parametersOf(element);
    const source = parameters.filename || parameters.url || parameters.src;
    if (!source) return null;
    const newer = newerPlayerClass.test(element.getAttribute('classid'));
    const mode = String(parameters.uimode || 'full').toLowerCase();
    const playCount = parameters.playcount === undefined ? null : parseInt(parameters.playcount, 10);
    return {source, autostart: yes(parameters.autostart, true),
            runs: yes(parameters.loop, false) ? 0 : playCount === null || isNaN(playCount) ? 1 : newer ? Math.max(playCount, 1) : playCount,
            controls: newer ? mode !== 'none' && mode !== 'invisible' : yes(parameters.showcontrols, true),
            hasBox: mode !== 'invisible'};
  }
  if (tag === 'IMG' && element.getAttribute('dynsrc')) {
    return {source: element.getAttribute('dynsrc'), autostart: !/mouseover/i.test(element.getAttribute('start') || '') ||
            /fileopen/i.test(element.getAttribute('start') || ''),
            runs: runsOf(element.getAttribute('loop'), 1), controls: element.hasAttribute('controls'), hasBox: true};
  }
  if (tag === 'BGSOUND' && element.getAttribute('src')) {
    return {source: element.getAttribute('src'), autostart: true, runs: runsOf(element.getAttribute('loop'), 1),
            controls: false, hasBox: false};
  }
  return null;
};

// The element's box and the part of the top viewport its frames let it be seen in.
const placeOf = (element) => {
  const box = element.getBoundingClientRect();
  let x = box.left, y = box.top;
  let clip = {left: 0, top: 0, right: innerWidth, bottom: innerHeight};
  try {
    for (let view = window; view !== view.top && view.frameElement; view = view.parent) {
      const frame = view.frameElement;
      const frameBox = frame.getBoundingClientRect();
      const left = frameBox.left + frame.clientLeft, top = frameBox.top + frame.clientTop;
      x += left;
      y += top;
      clip = {left: Math.max(clip.left + left, frameBox.left), top: Math.max(clip.top + top, frameBox.top),
              right: Math.min(clip.right + left, frameBox.right), bottom: Math.min(clip.bottom + top, frameBox.bottom)};
      const parent = view.parent;
      clip = {left: Math.max(clip.left, 0), top: Math.max(clip.top, 0),
              right: Math.min(clip.right, parent.innerWidth), bottom: Math.min(clip.bottom, parent.innerHeight)};
    }
  } catch (e) {}
  const visible = box.width > 0 && box.height > 0 && getComputedStyle(element).visibility !== 'hidden';
  return {box: {x, y, width: box.width, height: box.height},
          clip: {x: clip.left, y: clip.top, width: Math.max(0, clip.right - clip.left), height: Math.max(0, clip.bottom - clip.top)},
          visible};
};

const sendMedia = (message) => tell({media: message});

// The shell ends this frame's clips once the frame stops saying that it lives: a frame that
// is removed or navigated away says nothing more, whatever its page did to its own events.
let heartbeat = 0;
const keepClipsAlive = () => {
  if (heartbeat) return;
  heartbeat = setInterval(() => {
    if (tracked.size > 0) {
      sendMedia({op: 'alive', frame: frameKey});
      return;
    }
    clearInterval(heartbeat);
    heartbeat = 0;
  }, 1000);
};

let placing = false;
const placeAll = () => {
  placing = false;
  for (const [id, entry] of tracked) {
    if (!entry.element.isConnected) {
      tracked.delete(id);
      removePlaceholder(id);
      sendMedia({op: 'close', id});
      continue;
    }
    const place = stringify(placeOf(entry.element));
    if (place === entry.place) continue;
    entry.place = place;
    sendMedia(Object.assign({op: 'place', id}, JSON.parse(place)));
  }
};
const schedulePlacing = () => {
  if (placing || tracked.size === 0) return;
  placing = true;
  requestAnimationFrame(placeAll);
};
// Where a page holds a clip, its box is followed as the page scrolls and changes; a page
// without one is not watched at all.
let following = false;
const followPlaces = () => {
  if (following) return;
  following = true;
  for (let view = window; ; view = view.parent) {
    try {
      view.addEventListener('scroll', schedulePlacing, {capture: true, passive: true});
      view.addEventListener('resize', schedulePlacing, {passive: true});
    } catch (e) {}
    if (view === view.top) break;
  }
  document.addEventListener('load', schedulePlacing, true);
  new ResizeObserver(schedulePlacing).observe(document.documentElement);
};

// The old player's scripting, on the element itself: Play, Pause and Stop, controls.play()
// of the newer player, its playState (3 playing, 2 paused, 1 stopped) and the older one's
// PlayState (2, 1, 0), and FileName or URL set anew.
const states = new Map();
const stopsAsked = new Set();  // the clips whose Stop() the page called: not at their end

// A player's own events, which pages handle with <SCRIPT FOR=… EVENT=…>: the newer player's
// PlayStateChange(newState) (1 stopped, 2 paused, 3 playing, 8 ended), the older ones'
// PlayStateChange(oldState, newState) (0 stopped, 1 paused, 2 playing) and EndOfStream(result).
const clipHandlers = new WeakMap();  // element -> event name in lower case -> handlers
const handleClipEvent = (element, name, handler) => {
  if (!clipHandlers.has(element)) clipHandlers.set(element, new Map());
  const byName = clipHandlers.get(element);
  const key = name.toLowerCase();
  if (!byName.has(key)) byName.set(key, []);
  byName.get(key).push(handler);
};
const fireClipEvent = (element, name, ...values) => {
  const handlers = clipHandlers.get(element) && clipHandlers.get(element).get(name.toLowerCase());
  for (const handler of handlers || []) {
    try { handler.apply(element, values); } catch (e) { setTimeout(() => { throw e; }); }
  }
};
const oldNumbers = {stopped: 0, paused: 1, playing: 2};
const newerNumbers = {stopped: 1, paused: 2, playing: 3};
const clipStateChanged = (element, id, mode) => {
  const before = states.get(id) || 'stopped';
  if (before === mode) return;
  states.set(id, mode);
  const ended = mode === 'stopped' && before === 'playing' && !stopsAsked.has(id);
  stopsAsked.delete(id);
  if (newerPlayerClass.test(element.getAttribute('classid') || '')) {
    if (ended) fireClipEvent(element, 'PlayStateChange', 8);
    fireClipEvent(element, 'PlayStateChange', newerNumbers[mode]);
  } else {
    fireClipEvent(element, 'PlayStateChange', oldNumbers[before], oldNumbers[mode]);
    if (ended) fireClipEvent(element, 'EndOfStream', 0);
  }
};

// What the page knows of each clip's play: its length and natural size, and where it stood at
// its latest change of mode, for a position read between the player's reports.
const timings = new Map();  // id -> {duration, size, position, since, mode}
const timingOf = (id) => timings.get(id) || {duration: 0, size: [0, 0], position: 0, since: performance.now(), mode: 'stopped'};
const positionOf = (id, mode) => {
  const timing = timingOf(id);
  if (mode === 'stopped' && timing.mode === 'stopped') return timing.position;
  const running = mode === 'playing' ? (performance.now() - timing.since) / 1000 : 0;
  const position = timing.position + running;
  return timing.duration > 0 ? Math.min(position, timing.duration) : position;
};
// The player's clock texts: "01:05", and "1:02:03" past an hour.
const clockText = (seconds) => {
  const whole = Math.max(0, Math.round(seconds));
  const two = (value) => String(value).padStart(2, '0');
  const hours = Math.floor(whole / 3600);
  return (hours ? hours + ':' : '') + two(Math.floor(whole / 60) % 60) + ':' + two(whole % 60);
};

// The newer player's currentMedia: the clip's length, name and a few of its items.
const mediaOf = (element, clipId) => {
  const address = () => (element.__ulixClipSource ? new URL(element.__ulixClipSource, document.baseURI).href : '');
  const fileName = () => decodeURIComponent(address().split(/[?#]/)[0].split('/').pop() || '');
  const title = () => fileName().replace(/\.[^.]*$/, '');
  const media = {
    get duration() { return timingOf(clipId()).duration; },
    get durationString() { return clockText(timingOf(clipId()).duration); },
    get name() { return title(); },
    get sourceURL() { return address(); },
    get imageSourceWidth() { return timingOf(clipId()).size[0]; },
    get imageSourceHeight() { return timingOf(clipId()).size[1]; },
    getItemInfo(item) {
      const items = {title: title(), name: title(), duration: String(media.duration), sourceurl: address(),
                     filetype: (fileName().split('.').pop() || '').toLowerCase(), mediatype: 'video'};
      return items[String(item).toLowerCase()] ?? '';
    },
    isIdentical: (other) => other === media,
  };
  return media;
};

// The player's settings: the volume (0 to 100) and mute are heard, autoStart and playCount
// take effect as the old player's did (playCount from the next play on).
const settingsOf = (element, clipId) => {
  let volume = 100, mute = false, autoStart = true, playCount = 1;
  const description = describe(element);
  if (description) {
    autoStart = description.autostart;
    playCount = description.runs || 1;
  }
  const tellVolume = () => sendMedia({op: 'volume', id: clipId(), volume: mute ? 0 : volume});
  return {
    get volume() { return volume; },
    set volume(value) { volume = Math.max(0, Math.min(100, Math.round(Number(value) || 0))); tellVolume(); },
    get mute() { return mute; },
    set mute(value) { mute = !!value; tellVolume(); },
    get autoStart() { return autoStart; },
    set autoStart(value) { autoStart = !!value; },
    get playCount() { return playCount; },
    set playCount(value) {
      playCount = Math.max(1, parseInt(value, 10) || 1);
      sendMedia({op: 'runs', id: clipId(), runs: playCount});
    },
    get balance() { return 0; },
    set balance(value) {},
    get rate() { return 1; },
    set rate(value) {},
  };
};

const script = (element, id) => {
  const clipId = () => element.__ulixClipId || id;
  // The state a command leads to is the element's at once, as the old player's was.
  const commanded = {
    play: () => 'playing',
    pause: (mode) => (mode === 'playing' ? 'paused' : mode === 'paused' ? 'playing' : mode),
    stop: () => 'stopped',
  };
  const command = (op) => () => {
    const mode = states.get(clipId()) || 'stopped';
    if (op === 'stop' && mode !== 'stopped') stopsAsked.add(clipId());
    sendMedia({op, id: clipId()});
    const next = commanded[op](mode);
    // Where the play stands moves with the command at once, as its state does.
    const from = op === 'play' && mode === 'stopped' ? 0 : positionOf(clipId(), mode);
    timings.set(clipId(), Object.assign({}, timingOf(clipId()), {position: from, since: performance.now(), mode: next}));
    clipStateChanged(element, clipId(), next);
  };
  for (const [names, op] of [[['Play', 'play'], 'play'], [['Pause', 'pause'], 'pause'], [['Stop', 'stop'], 'stop']]) {
    for (const name of names) {
      try { Object.defineProperty(element, name, {value: command(op), configurable: true, writable: true}); } catch (e) {}
    }
  }
  const controls = {play: command('play'), pause: command('pause'), stop: command('stop')};
  const state = () => states.get(clipId()) || 'stopped';
  const position = () => positionOf(clipId(), state());
  const seek = (seconds) => {
    const to = Math.max(0, Number(seconds) || 0);
    sendMedia({op: 'seek', id: clipId(), ms: Math.round(to * 1000)});
    timings.set(clipId(), Object.assign({}, timingOf(clipId()), {position: to, since: performance.now(), mode: state()}));
  };
  Object.defineProperty(controls, 'currentPosition', {get: position, set: seek, enumerable: true});
  Object.defineProperty(controls, 'currentPositionString', {get: () => clockText(position()), enumerable: true});
  const media = mediaOf(element, clipId, state);
  const settings = settingsOf(element, clipId);
  try {
    Object.defineProperty(element, 'controls', {get: () => controls, configurable: true});
    Object.defineProperty(element, 'currentMedia', {get: () => media, configurable: true});
    Object.defineProperty(element, 'settings', {get: () => settings, configurable: true});
    // The clip over the whole screen until it is asked back or the student presses Escape.
    Object.defineProperty(element, 'fullScreen', {
      configurable: true,
      get: () => !!timingOf(clipId()).fullScreen,
      set: (value) => {
        timings.set(clipId(), Object.assign({}, timingOf(clipId()), {fullScreen: !!value}));
        sendMedia({op: 'fullscreen', id: clipId(), on: !!value});
      },
    });
    // The older player's own names for the same.
    Object.defineProperty(element, 'CurrentPosition', {get: position, set: seek, configurable: true});
    Object.defineProperty(element, 'Duration', {get: () => timingOf(clipId()).duration, configurable: true});
    for (const [name, key] of [['Mute', 'mute'], ['AutoStart', 'autoStart'], ['PlayCount', 'playCount']]) {
      Object.defineProperty(element, name, {get: () => settings[key], set: (value) => { settings[key] = value; },
                                            configurable: true});
    }
    // The older player's volume is in hundredths of a decibel, from -10000 (silent) to 0.
    Object.defineProperty(element, 'Volume', {
      configurable: true,
      get: () => (settings.volume <= 0 ? -10000 : Math.round(2000 * Math.log10(settings.volume / 100))),
      set: (value) => { settings.volume = 100 * Math.pow(10, Math.max(-10000, Math.min(0, Number(value) || 0)) / 2000); },
    });
    Object.defineProperty(element, 'playState', {get: () => ({playing: 3, paused: 2}[state()] || 1), configurable: true});
    Object.defineProperty(element, 'PlayState', {get: () => ({playing: 2, paused: 1}[state()] || 0), configurable: true});
    for (const name of ['FileName', 'URL', 'Filename']) {
      Object.defineProperty(element, name, {
        configurable: true,
        get: () => element.__ulixClipSource || '',
        set: (value) => { element.__ulixClipSource = String(value); openClip(element, {source: String(value)}); },
      });
    }
  } catch (e) {}
};

// The element's clip, if it has one, ends.
function closeClip(element) {
  if (!element.__ulixClipId) return;
  tracked.delete(element.__ulixClipId);
  removePlaceholder(element.__ulixClipId);
  sendMedia({op: 'close', id: element.__ulixClipId});
  element.__ulixClipId = element.__ulixClipSource = '';
}

function openClip(element, change) {
  const description = Object.assign(describe(element) || {autostart: true, runs: 1, controls: true, hasBox: true}, change || {});
  closeClip(element);
  const id = frameKey + '/' + (++lastId);
  element.__ulixClipId = id;
  element.__ulixClipSource = description.source;
  const place = placeOf(element);
  tracked.set(id, {element, place: stringify(place)});
  followPlaces();
  keepClipsAlive();
  sendMedia(Object.assign({op: 'open', id, src: new URL(description.source, document.baseURI).href,
                           autostart: description.autostart || !!description.chosen, runs: description.runs,
                           controls: description.controls, hasBox: description.hasBox, chosen: !!description.chosen},
                          place));
  if (element.tagName === 'IMG' && !description.autostart) {
    element.addEventListener('mouseover', () => sendMedia({op: 'play', id}), {once: true});
  }
}

// A background sound's src, set by a script (a click's sound), plays what it names, and reads
// back what was set, as on the old browser's <BGSOUND>.
const soundSources = new WeakSet();
const giveSoundSource = (element) => {
  if (soundSources.has(element)) return;
  soundSources.add(element);
  try {
    Object.defineProperty(element, 'src', {
      configurable: true,
      get: () => (element.__ulixClipSource ? new URL(element.__ulixClipSource, document.baseURI).href : ''),
      set: (value) => {
        const source = String(value);
        element.setAttribute('src', source);
        if (source) openClip(element, {source});
        else closeClip(element);  // an empty src silences it
      },
    });
  } catch (e) {}
};

const findClips = (root) => {
  const candidates = root.querySelectorAll ? root.querySelectorAll('embed, object, img[dynsrc], bgsound') : [];
  for (const element of [root, ...candidates]) {
    if (!(element instanceof Element)) continue;
    if (element.tagName === 'BGSOUND') giveSoundSource(element);
    if (element.__ulixClipId || !describe(element)) continue;
    script(element, '');
    openClip(element);
  }
};

// The shell reports each clip's state through the top frame, which hands it to the frame
// that holds the clip.
const clipFrames = (() => {
  try {
    if (!top.__ulixMediaFrames) Object.defineProperty(top, '__ulixMediaFrames', {value: new Map(), configurable: true});
    return top.__ulixMediaFrames;
  } catch (e) {
    return new Map();
  }
})();
// A clip the shell does not play shows its file's name in its box instead of a blank: one
// beyond what a page plays at once ('waiting') with a button that starts it in place of the
// page's oldest, one that cannot be played ('failed') with the name alone.
const placeholders = new Map();  // id -> the box drawn over the element
const removePlaceholder = (id) => {
  const box = placeholders.get(id);
  if (box) box.remove();
  placeholders.delete(id);
};
const showPlaceholder = (id, waiting) => {
  const entry = tracked.get(id);
  const rect = entry && entry.element.getBoundingClientRect();
  if (!rect || rect.width < 1 || rect.height < 1 || !document.body) return;
  removePlaceholder(id);
  const box = document.createElement('div');
  box.setAttribute('role', 'group');
  box.style.cssText = 'position:absolute;z-index:2147483647;box-sizing:border-box;overflow:hidden;display:flex;' +
    'flex-direction:column;align-items:center;justify-content:center;gap:4px;padding:2px;background:#4459ac;' +
    "color:#ffffff;font:12px 'MS Sans Serif',sans-serif;text-align:center;" +
    `left:${rect.left + scrollX}px;top:${rect.top + scrollY}px;width:${rect.width}px;height:${rect.height}px`;
  const name = document.createElement('span');
  let fileName = '';
  try { fileName = decodeURIComponent(new URL(entry.element.__ulixClipSource, document.baseURI).pathname.split('/').pop()); } catch (e) {}
  name.textContent = waiting ? fileName : `${fileName}: не воспроизводится`;
  box.appendChild(name);
  if (waiting) {
    const play = document.createElement('button');
    play.textContent = '\u25B6 Смотреть';
    play.addEventListener('click', () => {
      removePlaceholder(id);
      openClip(entry.element, {source: entry.element.__ulixClipSource, chosen: true});
    });
    box.appendChild(play);
  }
  placeholders.set(id, box);
  document.body.appendChild(box);
};
clipFrames.set(frameKey, (id, mode, width, height, duration, position, fullScreen) => {
  if (mode === 'waiting' || mode === 'failed') {
    showPlaceholder(id, mode === 'waiting');
    return;
  }
  removePlaceholder(id);
  timings.set(id, {duration: duration / 1000, size: [width, height], position: position / 1000, since: performance.now(), mode,
                   fullScreen: !!fullScreen});
  const entry = tracked.get(id);
  if (entry) clipStateChanged(entry.element, id, mode);
  else states.set(id, mode);
});

// <SCRIPT FOR="id" EVENT="name(arguments)">: the engine does not run such a script; it is the
// handler of that event of the element the page names, an event of the page (onclick) or of
// a player (EndOfStream).
const scriptLanguage = /^\s*$|javascript|jscript|ecmascript/i;
const bindEventScripts = (root) => {
  for (const tag of root.querySelectorAll ? root.querySelectorAll('script[for][event]') : []) {
    if (tag.__ulixBound || !scriptLanguage.test(tag.getAttribute('language') || tag.getAttribute('type') || '')) continue;
    tag.__ulixBound = true;
    const target = tag.htmlFor.trim();
    const signature = /^\s*([\w$]+)\s*(?:\(([^)]*)\))?\s*$/.exec(tag.event);
    if (!signature) continue;
    const name = signature[1];
    const parameters = (signature[2] || '').split(',').map((p) => p.trim()).filter((p) => /^[\w$]+$/.test(p));
    const element = /^window$/i.test(target) ? window : /^document$/i.test(target) ? document
      : document.getElementById(target) || document.getElementsByName(target)[0];
    // The one such script the engine runs itself, at once.
    if (element === window && /^onload$/i.test(name)) continue;
    if (!element) continue;
    let handler;
    try { handler = new Function(...parameters, tag.text); } catch (e) { continue; }
    if (/^on/i.test(name)) element.addEventListener(name.slice(2).toLowerCase(), (event) => handler.call(element, event));
    else handleClipEvent(element, name, handler);
  }
};
whenParsed(() => bindEventScripts(document));

whenParsed(() => {
  findClips(document);
  // The one watch of what scripts add: clips, and movies (below) that only name their file.
  new MutationObserver((records) => {
    for (const record of records) {
      for (const node of record.addedNodes) {
        findClips(node);
        findMovies(node);
      }
    }
    if (records.some((record) => record.removedNodes.length)) schedulePlacing();
  }).observe(document.documentElement, {childList: true, subtree: true});
});
addEventListener('pagehide', () => {
  tracked.clear();
  sendMedia({op: 'leave', frame: frameKey});
});

// ---- Flash movies -------------------------------------------------------------------------
// The shell has no Flash player: a page's movie (the Shockwave Flash object or an <embed> of
// one) shows, in its box, the file's name and that it does not play, in the skin's colours,
// instead of an empty box.
const flashClass = /D27CDB6E-AE6D-11CF-96B8-444553540000/i;
const movieOf = (element) => {
  if (element.tagName === 'EMBED') {
    const source = element.getAttribute('src') || '';
    return /shockwave-flash/i.test(element.getAttribute('type') || '') || /\.swf([?#]|$)/i.test(source) ? source : null;
  }
  if (element.tagName !== 'OBJECT') return null;
  const isFlash = flashClass.test(element.getAttribute('classid') || '') ||
    /shockwave-flash/i.test(element.getAttribute('type') || '') || /\.swf([?#]|$)/i.test(element.getAttribute('data') || '');
  if (!isFlash) return null;
  const parameters = parametersOf(element);
  return parameters.movie || parameters.src || element.getAttribute('data') || '';
};
const showMovieNotice = (element, source) => {
  if (element.__ulixMovieNotice) return;
  element.__ulixMovieNotice = true;
  let fileName = '';
  try { fileName = decodeURIComponent(new URL(source, document.baseURI).pathname.split('/').pop()); } catch (e) {}
  const box = document.createElement('div');
  box.setAttribute('role', 'note');
  const width = element.getAttribute('width') || element.offsetWidth || 160;
  const height = element.getAttribute('height') || element.offsetHeight || 120;
  box.style.cssText = 'box-sizing:border-box;display:inline-flex;align-items:center;justify-content:center;overflow:hidden;' +
    "padding:4px;background:#4459ac;color:#ffffff;font:12px 'MS Sans Serif',sans-serif;text-align:center;" +
    `width:${/^\d+$/.test(width) ? width + 'px' : width};height:${/^\d+$/.test(height) ? height + 'px' : height}`;
  box.textContent = `Flash-ролик ${fileName ? '«' + fileName + '» ' : ''}не воспроизводится`;
  // An <embed> inside the object is the same movie for other browsers: one notice for both.
  const outer = element.parentElement && element.parentElement.closest('object');
  if (outer && movieOf(outer) !== null) return;
  element.replaceWith(box);
};
const findMovies = (root) => {
  const candidates = root.querySelectorAll ? root.querySelectorAll('object, embed') : [];
  for (const element of [root, ...candidates]) {
    if (!(element instanceof Element)) continue;
    const source = movieOf(element);
    if (source !== null) showMovieNotice(element, source);
  }
};
whenParsed(() => findMovies(document));
