// The old browser's dialogs: showModalDialog, showModelessDialog and createPopup.
// One part of the layer, brought in by legacy-pages.js on its first need (see legacy-common.js).

// ---- dialogs --------------------------------------------------------------------------
// A modal dialog is a window of the shell's, showing a course page; the calling script
// waits for it, in a request the shell answers with the dialog's return value when it closes.
// The arguments travel as data, so a dialog gets a copy of what it is given.
const encoded = (value) => {
  try { return stringify({value}); } catch (e) { return '{}'; }
};
method(window, 'showModalDialog', (address, dialogArguments, features) => {
  // Each value is escaped whole, spaces too, as the shell reads them back.
  const query = [['url', new URL(String(address), document.baseURI).href], ['arguments', encoded(dialogArguments)],
                 ['features', features === undefined ? '' : String(features)]]
    .map(([name, value]) => name + '=' + encodeURIComponent(value)).join('&');
  const request = new XMLHttpRequest();
  request.open('GET', 'ulix://course/ulix-shell/modal-dialog?' + query, false);
  try {
    request.send();
    return JSON.parse(request.responseText).value;
  } catch (e) {
    return undefined;
  }
});

// A modeless dialog is a popup of the given size with the arguments as they are.
const popupFeatures = (features) => {
  const value = (name) => {
    const found = new RegExp('(?:^|;)\\s*' + name + '\\s*[:=]\\s*([\\d.]+)', 'i').exec(String(features || ''));
    return found ? Math.round(parseFloat(found[1])) : null;
  };
  const width = value('dialogWidth') || 400;
  const height = value('dialogHeight') || 300;
  let text = 'width=' + width + ',height=' + height;
  if (value('dialogLeft') !== null) text += ',left=' + value('dialogLeft');
  if (value('dialogTop') !== null) text += ',top=' + value('dialogTop');
  return text;
};
// Its window is named for its arguments, which it then takes from its opener as they are.
const modelessName = 'ulix-modeless-';
method(window, 'showModelessDialog', (address, dialogArguments, features) => {
  if (!window.__ulixModelessArguments) Object.defineProperty(window, '__ulixModelessArguments', {value: new Map()});
  const name = modelessName + Math.random().toString(36).slice(2);
  window.__ulixModelessArguments.set(name, dialogArguments);
  return window.open(String(address), name, popupFeatures(features));
});
// ---- window.createPopup ------------------------------------------------------------------
// The old browser's popup: a borderless box over the page with a document of its own, shown
// at a place relative to an element (without one, to the view's corner, as near as a page in
// a view comes to the screen's), closed by hide() or by a press anywhere outside it.
method(window, 'createPopup', () => {
  const frame = document.createElement('iframe');
  frame.setAttribute('frameborder', '0');
  frame.style.cssText = 'position:absolute;display:none;border:0;margin:0;padding:0;z-index:2147483647;background:#fff';
  (document.body || document.documentElement).appendChild(frame);
  const inner = frame.contentDocument;
  inner.open();
  inner.write('<html><body style="margin:0"></body></html>');
  inner.close();
  let open = false;
  const hide = () => {
    frame.style.display = 'none';
    open = false;
  };
  document.addEventListener('mousedown', (event) => { if (open && event.target !== frame) hide(); }, true);
  return {
    document: inner,
    get isOpen() { return open; },
    show(x, y, width, height, element) {
      const box = element && element.getBoundingClientRect ? element.getBoundingClientRect() : {left: 0, top: 0};
      Object.assign(frame.style, {
        left: (Number(x) || 0) + box.left + scrollX + 'px', top: (Number(y) || 0) + box.top + scrollY + 'px',
        width: (Number(width) || 0) + 'px', height: (Number(height) || 0) + 'px', display: 'block',
      });
      open = true;
    },
    hide,
  };
});
