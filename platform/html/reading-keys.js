// The keys a screen reader's user knows from browse mode, in the course's pages. Orca gives a
// program's web content no browse mode of its own, so the page does it: with the focus in the
// page (not in a field), Down and Up go to the next and the previous paragraph, H and Shift+H
// to headings (1 to 6 to those of a level), K to links, G to pictures, T to tables, L to
// lists, Home and End (with Ctrl or without) to the page's start and end. What is reached takes the focus, which the reader
// follows and speaks, is scrolled into view, and is marked, so that a sighted helper sees
// where the student is. A key the page has handled itself is left to it; Tab is untouched.
(() => {
  'use strict';
  const MARK = 'data-ulix-reading';
  // By the key's place, not its letter: on a Russian layout H gives «р».
  const kinds = {
    KeyH: 'h1, h2, h3, h4, h5, h6',
    KeyK: 'a[href]',
    KeyG: 'img[alt], svg[aria-label], [role="img"]',
    KeyT: 'table',
    KeyL: 'ul, ol, dl',
    Digit1: 'h1', Digit2: 'h2', Digit3: 'h3', Digit4: 'h4', Digit5: 'h5', Digit6: 'h6',
  };
  // What Down and Up step through: the blocks a reader reads one at a time.
  const blocks = 'h1, h2, h3, h4, h5, h6, p, li, dt, dd, blockquote, pre, figcaption, caption, td, th, img[alt], a[href], button';

  // The text a reader should hear of an element: what the eye sees, except where the page
  // gives a spoken form of its own (a formula hidden from readers beside its spoken words).
  const readableText = (element) => {
    let text = '';
    const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const hidden = node.parentElement && node.parentElement.closest('[aria-hidden="true"]');
      if (!hidden || !element.contains(hidden)) text += node.data;
    }
    return text.replace(/\s+/g, ' ').trim();
  };

  // Blocks that a reader does not name by their content when they take the focus.
  const unnamed = 'p, li, blockquote, pre, figcaption, caption, dt, dd, td, th';

  const visible = (element) => {
    if (element.closest('[hidden], [aria-hidden="true"]')) return false;
    const box = element.getBoundingClientRect();
    return box.width > 0 || box.height > 0;
  };
  // A block inside another block counts once: a link inside a paragraph is read with it.
  const reachable = (selector) => {
    const found = [];
    for (const element of document.querySelectorAll(selector)) {
      if (!visible(element)) continue;
      if (selector === blocks && found.some((outer) => outer.contains(element))) continue;
      found.push(element);
    }
    return found;
  };
  const isField = (element) =>
    element instanceof HTMLElement && (element.isContentEditable || element.matches('input, textarea, select, [role="textbox"], [role="combobox"], [role="listbox"], [role="slider"], [role="spinbutton"]'));

  const describeLevel = (heading, level) => {
    const id = 'ulix-heading-level-' + level;
    if (!document.getElementById(id)) {
      const text = document.createElement('span');
      text.id = id;
      text.hidden = true;
      text.textContent = 'уровень ' + level;
      document.body.appendChild(text);
    }
    const described = (heading.getAttribute('aria-describedby') || '').split(/\s+/).filter(Boolean);
    if (!described.includes(id)) heading.setAttribute('aria-describedby', described.concat(id).join(' '));
  };

  let style = null;
  const markStyle = () => {
    if (style) return;
    style = document.createElement('style');
    style.textContent = `[${MARK}]:focus, [data-ulix-aloud] { outline: 3px solid #4459ac !important; outline-offset: 2px !important; }`;
    (document.head || document.documentElement).appendChild(style);
  };
  const mark = (element) => {
    markStyle();
    if (!element.matches('a[href], button, input, select, textarea, [tabindex]')) element.setAttribute('tabindex', '-1');
    // A heading tells its level, as its description ("уровень 2"), which a reader says after it.
    if (/^H[1-6]$/.test(element.tagName)) describeLevel(element, element.tagName[1]);
    // A reader names a focused paragraph by nothing of its own ("read only"): its text is its name.
    if (element.matches(unnamed) && !element.hasAttribute('aria-label') && !element.hasAttribute('aria-labelledby')) {
      element.setAttribute('aria-label', readableText(element).slice(0, 2000));
    }
    element.setAttribute(MARK, '');
    element.focus({preventScroll: true});
    element.scrollIntoView({block: 'nearest'});
  };

  // From the focus, or from the top of the view when nothing in the page has it.
  const position = (list) => {
    const current = document.activeElement && document.activeElement !== document.body ? document.activeElement : null;
    if (!current) return {list, index: -1, from: null};
    const index = list.findIndex((element) => element === current || element.contains(current));
    return {list, index, from: current};
  };
  const following = (list, from, backwards) => {
    if (!from) return backwards ? list[list.length - 1] : list[0];
    if (backwards) {
      for (let index = list.length - 1; index >= 0; index -= 1) {
        const element = list[index];
        if (element !== from && !element.contains(from) && (element.compareDocumentPosition(from) & Node.DOCUMENT_POSITION_FOLLOWING)) return element;
      }
      return null;
    }
    return list.find((element) => element !== from && !element.contains(from) && !from.contains(element) &&
                                    (element.compareDocumentPosition(from) & Node.DOCUMENT_POSITION_PRECEDING)) || null;
  };

  // A reader says nothing of a focused picture: its figure takes the focus instead, named by
  // the picture's text.
  const spoken = (element) => {
    if (!(element instanceof HTMLImageElement)) return element;
    const figure = element.closest('figure, .figure') || element.parentElement;
    if (!figure || figure === document.body || figure.querySelectorAll('img').length > 1) return element;
    if (!figure.hasAttribute('aria-label')) figure.setAttribute('aria-label', 'Рисунок: ' + element.alt);
    figure.setAttribute('role', 'figure');
    return figure;
  };

  const move = (selector, backwards) => {
    const list = reachable(selector);
    if (!list.length) return false;
    const {from} = position(list);
    const reached = following(list, from, backwards);
    if (reached) mark(spoken(reached));
    return true;
  };

  // Reading aloud, which the shell speaks sentence by sentence: the sentences from the reading
  // mark (the focus, or the view's first block) to the page's end, each block marked while it
  // is read; at the end or when stopped the mark stays on the block read last.
  const aloud = {blocks: [], bySentence: [], marked: null};
  const unmarkAloud = () => {
    if (aloud.marked) aloud.marked.removeAttribute('data-ulix-aloud');
    aloud.marked = null;
  };
  window.ulixReading = {
    textOf: readableText,
    sentences() {
      unmarkAloud();
      const list = reachable(blocks);
      const current = document.activeElement && document.activeElement !== document.body ? document.activeElement : null;
      let first = current ? list.findIndex((element) => element === current || element.contains(current) || current.contains(element)) : -1;
      if (first < 0) first = Math.max(0, list.findIndex((element) => element.getBoundingClientRect().bottom > 0));
      aloud.blocks = list.slice(first);
      aloud.bySentence = [];
      const sentences = [];
      aloud.blocks.forEach((block, index) => {
        const text = block.getAttribute('aria-label') || block.alt || readableText(block);
        for (const sentence of text.split(/(?<=[.!?…])\s+/)) {
          if (!sentence) continue;
          sentences.push(sentence);
          aloud.bySentence.push(index);
        }
      });
      return sentences;
    },
    mark(sentence) {
      const block = aloud.blocks[aloud.bySentence[sentence]];
      if (!block || block === aloud.marked) return;
      unmarkAloud();
      markStyle();
      block.setAttribute('data-ulix-aloud', '');
      block.scrollIntoView({block: 'nearest'});
      aloud.marked = block;
    },
    end() {
      const block = aloud.marked;
      unmarkAloud();
      if (block) mark(spoken(block));
    },
  };

  addEventListener('keydown', (event) => {
    if (event.defaultPrevented || event.altKey || event.metaKey || !event.isTrusted) return;
    if (isField(event.target)) return;
    const key = event.key;
    let handled = false;
    if ((key === 'ArrowDown' || key === 'ArrowUp') && !event.ctrlKey && !event.shiftKey) {
      // With nothing focused in the page the arrows scroll, as they always did.
      if (document.activeElement === document.body || !document.activeElement) return;
      handled = move(blocks, key === 'ArrowUp');
    } else if ((key === 'Home' || key === 'End') && !event.shiftKey) {
      const list = reachable(blocks);
      if (list.length) {
        mark(key === 'Home' ? list[0] : list[list.length - 1]);
        handled = true;
      }
    } else if (!event.ctrlKey && kinds[event.code]) {
      handled = move(kinds[event.code], event.shiftKey);
    }
    if (handled) event.preventDefault();
  });
})();
