// The old browser's text ranges and document.selection.
// One part of the layer, brought in by legacy-pages.js on its first need (see legacy-common.js).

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
