// The old browser's behaviours: components in .htc files, and addBehavior.
// One part of the layer, brought in by legacy-pages.js on its first need (see legacy-common.js).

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
    shared.need('storage').giveUserData(element);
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
