// The old browser's XML: its parser and request object (ActiveXObject) and the XML data
// islands with their data binding.
// One part of the layer, brought in by legacy-pages.js on its first need (see legacy-common.js).

// ---- XML: the old browser's parser and its request object ---------------------------------
// new ActiveXObject('Microsoft.XMLDOM') and its later names gave a document that loads and
// parses XML (load, loadXML, parseError), finds nodes by XPath (selectNodes,
// selectSingleNode) and writes them back (xml, text); 'Microsoft.XMLHTTP' gave the request
// object. Here both read course files only, the page's own folder tree, as the old browser
// on a disc did; any other object's name fails as it did for one not installed. Only a page
// of the old browser's time sees ActiveXObject at all: a page of today keeps taking its own
// branch where it tests for it.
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
