// The old browser's events: attachEvent with the old window.event, fireEvent, and
// <SCRIPT FOR EVENT> blocks as handlers of the element they name.
// One part of the layer, brought in by legacy-pages.js on its first need (see legacy-common.js).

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
    else if (shared.need('media')) shared.need('media').handleClipEvent(element, name, handler);
  }
};
whenParsed(() => bindEventScripts(document));
