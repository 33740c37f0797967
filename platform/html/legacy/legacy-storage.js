// The old browser's userData store, which an element takes as a behaviour.
// One part of the layer, brought in by legacy-pages.js on its first need (see legacy-common.js).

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
exports.giveUserData = giveUserData;
