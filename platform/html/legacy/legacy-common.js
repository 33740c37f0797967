// What every part of the old browser's interfaces begins with. The shell puts it before the
// part's own text; a part runs in the page's own world with the page's rights only, as a
// function given what the page script shares (`shared`: `tell`, a message to the shell;
// `whenParsed`; `ofTheOldTime`, whether the page is of the old browser's time; the old filter
// texts of style objects; `replaces(target, name)`, whether a placeholder stands there for what
// the part defines; `need(name)`, another part's exports) and the object it exports through
// (`exports`).
'use strict';
const {tell, whenParsed, ofTheOldTime, opacityOf, oldFilterTexts, callable} = shared;
const stringify = JSON.stringify;

// Every definition of a part has a placeholder in the page script, which brings the part in;
// a page's own definition of the same name is kept.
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

// The old browser's errors for an object it cannot make and for a file it may not read.
const automationError = (number, text) => Object.assign(new Error(text), {number, description: text});
const cannotCreate = () => automationError(-2146827859, 'Сервер программирования объектов не может создать объект');
const refused = () => automationError(-2147024891, 'Отказано в доступе.');

// The layer reads course files only, the page's own folder tree, as the old browser on a disc
// did.
const courseAddress = (address) => {
  const url = new URL(String(address), document.baseURI);
  if (url.origin !== location.origin) throw refused();
  return url.href;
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
