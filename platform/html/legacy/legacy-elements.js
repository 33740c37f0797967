// The old document's collections and the window's old members: document.all, the old node
// methods, navigate, execScript, external and clipboardData.
// One part of the layer, brought in by legacy-pages.js on its first need (see legacy-common.js).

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
