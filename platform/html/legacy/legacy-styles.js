// The old browser's styles: currentStyle, the pixel and pos lengths, createStyleSheet, the
// filters with their transitions, and CSS expressions.
// One part of the layer, brought in by legacy-pages.js on its first need (see legacy-common.js).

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
