// The old embedded browser's interfaces, for course pages of the disc's era. The views run
// this in every frame of a course page, in the page's own world before its own scripts, with
// the page's rights only. It defines what the engine lacks and changes nothing a modern page
// uses; the one visible difference is that document.all tests true, as such pages expect.
// So that a page that uses none of it pays next to nothing, only a little runs at once: each
// old interface is a placeholder that, on its first use, brings in the part of the layer that
// defines it (legacy-events.js, legacy-styles.js and the others, which the shell gives it on
// asking), and a page that holds what a part looks for once the page is parsed (a clip, an
// XML island, a filter, a behaviour) brings in that part then.
(() => {
  'use strict';

  // The shell hears the page through console lines with this marker; the functions are taken
  // now, before a page's script can replace them.
  const log = console.log.bind(console);
  const stringify = JSON.stringify;
  const tell = (message) => log('\x01ulix:' + stringify(message));
  // A part of the layer is asked of the shell when a page first needs it: a page that needs
  // none of it neither reads nor compiles it. The request's functions are taken now, before a
  // page's script can replace them.
  const Request = XMLHttpRequest;
  const requestOpen = Request.prototype.open, requestSend = Request.prototype.send;
  const requestText = Object.getOwnPropertyDescriptor(Request.prototype, 'responseText').get;
  const askShell = (question) => {
    const request = new Request();
    requestOpen.call(request, 'GET', 'ulix://course/ulix-shell/' + question, false);
    requestSend.call(request);
    return requestText.call(request);
  };
  const legacyPart = (name) => askShell('legacy-part?name=' + name);
  // A page of the old browser's time: shown in quirks mode or under an HTML 4 document type.
  // A script asks no sooner than its own element is parsed, when the document type is known.
  const ofTheOldTime = () => document.compatMode === 'BackCompat' || !document.doctype || !!document.doctype.publicId;
  const vbscriptBlocks = 'script[language*="vbs" i], script[type*="vbs" i]';
  const whenParsed = (action) => {
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', action, {once: true});
    else action();
  };

  const alphaFilter = /(?:progid:\s*DXImageTransform\.Microsoft\.)?alpha\s*\(([^)]*)\)/i;
  const opacityOf = (filterText) => {
    const alpha = alphaFilter.exec(filterText);
    if (!alpha) return null;
    const opacity = /opacity\s*[=:]\s*([\d.]+)/i.exec(alpha[1]);
    return opacity ? Math.max(0, Math.min(100, parseFloat(opacity[1]))) / 100 : null;
  };
  const isOldFilter = (text) => /(^|\s)(progid:|[a-z.]+\s*\()/i.test(text) && !CSS.supports('filter', text);

  // The engine keeps each CSS property as a property of the style object itself, so the filter
  // property is given its old meaning on each element's style object as it is first asked for.
  const oldFilterTexts = new WeakMap();
  const styleOwners = new WeakMap();  // an element's style object -> the element, for style.setExpression
  const withOldFilter = new WeakSet();
  const giveOldFilter = (style) => {
    if (withOldFilter.has(style)) return;
    withOldFilter.add(style);
    Object.defineProperty(style, 'filter', {
      configurable: true,
      enumerable: true,
      get() { return oldFilterTexts.has(style) ? oldFilterTexts.get(style) : style.getPropertyValue('filter'); },
      set(value) {
        const text = String(value);
        if (!isOldFilter(text)) {
          oldFilterTexts.delete(style);
          style.setProperty('filter', text);
          return;
        }
        oldFilterTexts.set(style, text);
        const opacity = opacityOf(text);
        if (opacity !== null) style.opacity = String(opacity);
      },
    });
  };
  const styleAccess = Object.getOwnPropertyDescriptor(HTMLElement.prototype, 'style');
  if (styleAccess && styleAccess.get) {
    Object.defineProperty(HTMLElement.prototype, 'style', {
      configurable: true,
      enumerable: styleAccess.enumerable,
      get() {
        const style = styleAccess.get.call(this);
        giveOldFilter(style);
        styleOwners.set(style, this);
        return style;
      },
      set(value) { styleAccess.set.call(this, value); },
    });
  }

  // ---- the placeholders -------------------------------------------------------------
  const placed = new WeakMap();  // target -> the names a placeholder stands for there
  const parts = new Map();       // a part's name -> its exports once it ran; null while it runs or when it failed
  // A page of the old browser's time that needs one part mostly needs several: it has them all
  // in one request (VBScript's too, when the page holds VBScript by then), each compiled when
  // first run; a page of today asks for the one it needs.
  let everyPart = null;
  const partFunction = (name) => {
    if (ofTheOldTime() && !everyPart)
      everyPart = new Function('return ' + legacyPart(document.querySelector(vbscriptBlocks) ? 'all-with-vbscript' : 'all'))()(shared);
    if (everyPart && everyPart[name]) return everyPart[name];
    const part = new Function('shared', 'exports', legacyPart(name));
    return (exports) => part(shared, exports);
  };
  const need = (name) => {
    if (parts.has(name)) return parts.get(name);
    parts.set(name, null);
    try {
      const exports = {};
      partFunction(name)(exports);
      parts.set(name, exports);
    } catch (e) {}
    return parts.get(name);
  };
  const shared = {
    tell, whenParsed, ofTheOldTime, opacityOf, oldFilterTexts, callable: (collection) => callable(collection), need,
    styleOwner: (style) => styleOwners.get(style),
    replaces: (target, name) => !!(placed.get(target) && placed.get(target).has(name)),
  };
  const placeholder = (part, target, names) => {
    if (!target) return;
    const names_ = placed.get(target) || new Set();
    placed.set(target, names_);
    for (const name of names) {
      if (name in target) continue;
      names_.add(name);
      Object.defineProperty(target, name, {
        configurable: true,
        get() { return need(part) ? this[name] : undefined; },
        set(value) { if (need(part)) this[name] = value; },
      });
    }
  };
  placeholder('events', EventTarget.prototype, ['attachEvent', 'detachEvent', 'fireEvent']);
  placeholder('events', Document.prototype, ['createEventObject']);
  placeholder('events', Element.prototype, ['setCapture', 'releaseCapture']);

  const sides = ['Left', 'Top', 'Width', 'Height', 'Right', 'Bottom'];
  placeholder('styles', Element.prototype, ['currentStyle', 'runtimeStyle', 'setExpression', 'removeExpression',
                                            'getExpression']);
  placeholder('styles', CSSStyleDeclaration.prototype, [...sides.flatMap((side) => ['pixel' + side, 'pos' + side]),
                                                        'setExpression', 'removeExpression', 'getExpression']);
  placeholder('styles', Document.prototype, ['createStyleSheet']);
  placeholder('styles', CSSStyleSheet.prototype, ['cssText', 'owningElement']);
  placeholder('styles', HTMLElement.prototype, ['filters']);

  for (const kind of [HTMLBodyElement, HTMLInputElement, HTMLTextAreaElement, HTMLButtonElement])
    placeholder('ranges', kind.prototype, ['createTextRange']);
  placeholder('ranges', Document.prototype, ['selection']);

  placeholder('elements', Element.prototype, ['all', 'sourceIndex', 'applyElement', 'uniqueID']);
  placeholder('elements', Document.prototype, ['parentWindow', 'frames']);
  placeholder('elements', Node.prototype, ['removeNode', 'swapNode', 'replaceNode']);
  placeholder('elements', window, ['navigate', 'execScript', 'clipboardData']);
  placeholder('elements', window.external, ['AddFavorite', 'AddDesktopComponent', 'AddChannel', 'AddToFavoritesBar',
                                            'AutoCompleteSaveForm', 'AutoScan', 'ImportExportFavorites',
                                            'NavigateAndFind', 'ShowBrowserUI', 'addFavorite', 'IsSubscribed']);
  // document.all is the engine's own, false in a test; the old one takes its place.
  Object.defineProperty(document, 'all', {configurable: true, get() { return need('elements') ? document.all : undefined; }});
  placed.set(document, new Set(['all']));

  placeholder('dialogs', window, ['showModalDialog', 'showModelessDialog', 'createPopup']);
  placeholder('xml', window, ['ActiveXObject']);
  placeholder('xml', Node.prototype, ['selectNodes', 'selectSingleNode', 'xml']);
  placeholder('xml', Element.prototype, ['text']);
  placeholder('behaviours', Element.prototype, ['addBehavior', 'removeBehavior']);

  // A modeless dialog's window is named for its arguments, which it takes from its opener.
  // It lives as long as the page that opened it, as the old browser's did.
  if (window.name.startsWith('ulix-modeless-') && window.opener) {
    let openerDocument = null;
    try {
      openerDocument = window.opener.document;
      const given = window.opener.__ulixModelessArguments.get(window.name);
      Object.defineProperty(window, 'dialogArguments', {value: given, writable: true, configurable: true});
    } catch (e) {}
    const close = window.close.bind(window);
    const watch = setInterval(() => {
      let left = true;
      try { left = window.opener === null || window.opener.closed || window.opener.document !== openerDocument; } catch (e) {}
      if (!left) return;
      clearInterval(watch);
      close();
    }, 500);
  }

  // The shell reports the clips' states through the top frame, which hands each to the frame
  // that holds the clip.
  if (window === top) {
    Object.defineProperty(window, '__ulixMediaState', {
      configurable: true,
      value: (id, mode, width, height, duration, position, fullScreen) => {
        const frame = window.__ulixMediaFrames && window.__ulixMediaFrames.get(String(id).split('/')[0]);
        if (frame) frame(id, mode, width, height, duration, position, fullScreen);
      },
    });
  }

  // ---- the old document's idioms --------------------------------------------------------
  // On a page of the old browser's time a collection is also called as a function
  // (document.forms(0), document.images('pic1'), element.children(0)), getElementById finds an
  // element by its name when no id matches, and createElement takes a whole tag
  // ('<INPUT TYPE="radio" NAME="r1">'). A page of today gets the engine's own.
  const itemOf = (collection, key, index) => {
    if (typeof key === 'number' || /^\d+$/.test(String(key))) return collection[Number(key)] || null;
    const named = Array.prototype.filter.call(collection, (element) =>
      element.id === String(key) || (element.getAttribute && element.getAttribute('name') === String(key)));
    if (index !== undefined) return named[index] || null;
    return named.length > 1 ? named : named[0] || null;
  };
  const callable = (collection) => new Proxy(() => {}, {
    apply: (target, self, values) => itemOf(collection, values[0], values[1]),
    get(target, name) {
      const value = Reflect.get(collection, name, collection);
      return typeof value === 'function' ? value.bind(collection) : value;
    },
    has: (target, name) => name in collection,
  });
  for (const [type, names] of [[Document, ['forms', 'images', 'links', 'anchors', 'scripts', 'embeds', 'applets']],
                               [Element, ['children']]]) {
    for (const name of names) {
      const own = Object.getOwnPropertyDescriptor(type.prototype, name);
      if (!own || !own.get) continue;
      Object.defineProperty(type.prototype, name, {
        configurable: true,
        enumerable: own.enumerable,
        get() {
          const collection = own.get.call(this);
          return ofTheOldTime() ? callable(collection) : collection;
        },
      });
    }
  }
  const byId = Document.prototype.getElementById;
  Document.prototype.getElementById = function getElementById(id) {
    const found = byId.call(this, id);
    return found || !ofTheOldTime() ? found : this.getElementsByName(String(id))[0] || null;
  };
  const create = Document.prototype.createElement;
  Document.prototype.createElement = function createElement(name, ...rest) {
    const text = String(name).trim();
    if (text.charAt(0) !== '<' || !ofTheOldTime()) return create.call(this, name, ...rest);
    const holder = create.call(this, 'template');
    holder.innerHTML = text;
    const made = holder.content.firstElementChild;
    if (!made) return create.call(this, name, ...rest);  // the engine's own error
    return this.adoptNode(made);
  };

  // ---- the old mouse buttons in handlers written in the markup ---------------------------
  // A handler in an attribute (onmousedown="if (event.button == 1) …") heard the old browser's
  // numbers: 1 for the left button, 2 the right, 4 the middle, 0 in a click. On a page of the
  // old browser's time each such handler on the event's way is wrapped, in its own place among
  // the element's listeners, just before the event reaches it; listeners added by a script keep
  // the engine's numbers.
  const wrappedHandlers = new WeakSet();
  const oldButtonNumbers = [1, 4, 2];
  const oldButton = (event) => {
    if (event.type === 'mousedown' || event.type === 'mouseup') return oldButtonNumbers[event.button] || 0;
    return event.type === 'mousemove' ? event.buttons : 0;
  };
  const withOldButton = (handler) => {
    const wrapped = function (event) {
      const shadowed = event instanceof MouseEvent;
      if (shadowed) Object.defineProperty(event, 'button', {value: oldButton(event), configurable: true});
      try {
        return handler.call(this, event);
      } finally {
        if (shadowed) delete event.button;
      }
    };
    wrappedHandlers.add(wrapped);
    return wrapped;
  };
  for (const type of ['mousedown', 'mouseup', 'mousemove', 'click', 'dblclick']) {
    addEventListener(type, (event) => {
      if (!event.isTrusted || !ofTheOldTime()) return;
      for (const element of event.composedPath()) {
        if (!(element instanceof Element) || !element.hasAttribute('on' + type)) continue;
        const handler = element['on' + type];
        if (typeof handler === 'function' && !wrappedHandlers.has(handler)) element['on' + type] = withOldButton(handler);
      }
    }, true);
  }

  // ---- the status line -----------------------------------------------------------------
  // What a page writes to window.status, or else to window.defaultStatus, the shell shows in
  // its status line while the pointer is over the page.
  let statusText = '', defaultStatusText = '', toldStatus = '';
  const tellStatus = () => {
    const shown = (statusText || defaultStatusText).slice(0, 500);
    if (shown === toldStatus) return;
    toldStatus = shown;
    tell({status: shown});
  };
  for (const [name, read, write] of [
    ['status', () => statusText, (value) => { statusText = value; }],
    ['defaultStatus', () => defaultStatusText, (value) => { defaultStatusText = value; }],
  ]) {
    Object.defineProperty(window, name, {
      configurable: true,
      enumerable: true,
      get: read,
      set(value) {
        write(String(value));
        tellStatus();
      },
    });
  }

  // ---- closing the lesson's window -------------------------------------------------------
  // The engine lets a script close only a window a script opened; the page of a lesson asks
  // the shell instead, which asks the student (a popup and a dialog close as they did).
  if (window === top && !window.opener) {
    Object.defineProperty(window, 'close', {configurable: true, writable: true, value: () => tell({window: 'close'})});
  }

  // ---- cookies ---------------------------------------------------------------------------
  // The engine keeps no cookies for course pages; the shell keeps them for the course, and a
  // page reads and sets them through document.cookie as it did. The request's functions are
  // taken now, before a page's script can replace them.
  const askCookies = (set) => {
    let query = 'page=' + encodeURIComponent(location.pathname);
    if (set !== undefined) query += '&set=' + encodeURIComponent(set.slice(0, 8192));
    try {
      return askShell('cookie?' + query);
    } catch (e) {
      return '';
    }
  };
  const cookieAccess = Object.getOwnPropertyDescriptor(Document.prototype, 'cookie');
  if (location.protocol === 'ulix:' && cookieAccess) {
    Object.defineProperty(Document.prototype, 'cookie', {
      configurable: true,
      enumerable: cookieAccess.enumerable,
      get() { return this === document ? askCookies() : ''; },
      set(value) { if (this === document) askCookies(String(value)); },
    });
  }

  // ---- the browser it names --------------------------------------------------------------
  // A page of the old browser's time learns that it runs in that browser (version 6, on
  // Windows, in Russian) and takes its branch for it; a modern page gets the engine's own.
  const oldBrowser = {
    appName: 'Microsoft Internet Explorer',
    appVersion: '4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)',
    userAgent: 'Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)',
    appMinorVersion: ';SP2;',
    cpuClass: 'x86',
    userLanguage: 'ru',
    browserLanguage: 'ru',
    systemLanguage: 'ru',
  };
  for (const [name, value] of Object.entries(oldBrowser)) {
    const own = Object.getOwnPropertyDescriptor(Navigator.prototype, name);
    const engine = own && own.get;
    Object.defineProperty(Navigator.prototype, name, {
      configurable: true,
      enumerable: true,
      get() { return ofTheOldTime() ? value : engine ? engine.call(this) : undefined; },
    });
  }

  // Once a page of the old browser's time is parsed, it has the parts brought in that act on
  // what its markup holds: its filters and expressions, its behaviours, its XML islands and
  // its <SCRIPT FOR EVENT> blocks. Any page that holds a clip or a movie has the media part
  // brought in, then or when a script adds one.
  const sheetTexts = () => Array.prototype.map.call(document.querySelectorAll('style'), (style) => style.textContent).join('\n');
  const bringInForTheMarkup = () => {
    const sheets = sheetTexts();
    if (document.querySelector('[style*="alpha" i], [style*="expression" i], link[rel~="stylesheet" i]') ||
        /alpha\s*\(|expression\s*\(/i.test(sheets))
      need('styles');
    if (document.querySelector('[style*="behavior" i]') || /behavior\s*:/i.test(sheets)) need('behaviours');
    if (document.querySelector('xml, [datasrc]')) need('xml');
    if (document.querySelector('script[for][event]')) need('events');
  };
  const clipElements = 'embed, object, img[dynsrc], bgsound';
  whenParsed(() => {
    if (ofTheOldTime()) bringInForTheMarkup();
    if (document.querySelector(clipElements)) {
      need('media');
      return;
    }
    const watch = new MutationObserver((records) => {
      const added = records.some((record) => Array.prototype.some.call(record.addedNodes, (node) =>
        node.nodeType === Node.ELEMENT_NODE && (node.matches(clipElements) || node.querySelector(clipElements))));
      if (!added) return;
      watch.disconnect();
      need('media');
    });
    watch.observe(document.documentElement, {childList: true, subtree: true});
  });

  // ---- page transitions and VBScript -------------------------------------------------
  whenParsed(() => {
    const transition = document.querySelector('meta[http-equiv="Page-Enter" i], meta[http-equiv="Site-Enter" i]');
    if (transition && document.documentElement.animate) {
      const duration = /duration\s*=\s*([\d.]+)/i.exec(transition.content || '');
      const seconds = Math.min(duration ? parseFloat(duration[1]) : 1, 0.5);
      document.documentElement.animate([{opacity: 0}, {opacity: 1}], seconds * 1000);
    }
    // The page's VBScript runs as the script it translates into, on a page of the old browser's
    // time; a page of today, and a block that uses more than the translation knows, get the
    // notice that it does not run.
    if (!document.querySelector(vbscriptBlocks)) return;
    if (!ofTheOldTime()) {
      tell({notice: 'vbscript'});
      return;
    }
    if (!need('vbscript')) tell({notice: 'vbscript'});
  });
})();
