// What no course page has: the interfaces of real-time connections and of the media devices
// (cameras and microphones). The engine makes such connections itself, past the shell's request
// filter, so a page without these interfaces cannot reach that part of the engine at all. The
// views run this in every frame at its document's creation. A frame's first, empty document
// gets no such run, and the engine has no switch that takes these interfaces away, so each way
// a frame comes to be is limited before a script can reach it: a frame that a script inserts
// (the DOM's insertion methods and markup setters, and the editing commands) as the script
// inserts it, a frame the parser makes before the parser runs the next script (the observer's
// microtask runs first), and a frame whose load event comes at its insertion before its own
// handler sees it.
(() => {
  'use strict';
  const limited = new WeakSet();
  const realTime = ['RTCCertificate', 'RTCDTMFSender', 'RTCDTMFToneChangeEvent', 'RTCDataChannel', 'RTCDataChannelEvent',
                    'RTCDtlsTransport', 'RTCEncodedAudioFrame', 'RTCEncodedVideoFrame', 'RTCError', 'RTCErrorEvent',
                    'RTCIceCandidate', 'RTCIceTransport', 'RTCPeerConnection', 'RTCPeerConnectionIceErrorEvent',
                    'RTCPeerConnectionIceEvent', 'RTCRtpReceiver', 'RTCRtpSender', 'RTCRtpTransceiver',
                    'RTCSctpTransport', 'RTCSessionDescription', 'RTCStatsReport', 'RTCTrackEvent',
                    'webkitRTCPeerConnection', 'webkitRTCSessionDescription', 'webkitRTCIceCandidate'];
  const mediaDevices = ['mediaDevices', 'getUserMedia', 'webkitGetUserMedia'];

  // The window whose frames an insertion into this node (or range) may add to.
  const windowOf = (target) => {
    try {
      const node = target && target.startContainer !== undefined ? target.startContainer : target;
      const document = node && (node.ownerDocument || node);
      return document && document.defaultView;
    } catch (e) {
      return null;
    }
  };

  const limitFramesOf = (view) => {
    for (let i = 0; i < view.length; ++i) {
      try { limit(view[i]); } catch (e) {}  // a frame of another origin has limited itself
    }
  };

  // A method that inserts nodes limits the frames it added to the document it inserted into.
  const guardInsertion = (host, name, kind) => {
    const descriptor = host && Object.getOwnPropertyDescriptor(host, name);
    const original = descriptor && descriptor[kind];
    if (typeof original !== 'function') return;
    const guarded = function (...values) {
      const view = windowOf(this);
      const before = view ? view.length : 0;
      const result = original.apply(this, values);
      if (view && view.length !== before) limitFramesOf(view);
      return result;
    };
    Object.defineProperty(host, name, Object.assign({}, descriptor, {[kind]: guarded}));
  };

  const guardAll = (g) => {
    const methods = {
      Node: ['appendChild', 'insertBefore', 'replaceChild'],
      Element: ['append', 'prepend', 'before', 'after', 'replaceWith', 'replaceChildren', 'insertAdjacentElement',
                'insertAdjacentHTML'],
      CharacterData: ['before', 'after', 'replaceWith'],
      DocumentType: ['before', 'after', 'replaceWith'],
      Document: ['append', 'prepend', 'replaceChildren', 'write', 'writeln'],
      DocumentFragment: ['append', 'prepend', 'replaceChildren'],
      Range: ['insertNode', 'surroundContents'],
    };
    // Editing commands insert what they are given (insertHTML, paste) without those methods.
    guardInsertion(g.Document && g.Document.prototype, 'execCommand', 'value');
    for (const [type, names] of Object.entries(methods)) {
      for (const name of names) guardInsertion(g[type] && g[type].prototype, name, 'value');
    }
    for (const type of ['Element', 'ShadowRoot']) {
      for (const name of ['innerHTML', 'outerHTML']) guardInsertion(g[type] && g[type].prototype, name, 'set');
    }
    // A frame reached through its element, and a window a script opens, are limited too.
    for (const type of ['HTMLIFrameElement', 'HTMLFrameElement', 'HTMLObjectElement', 'HTMLEmbedElement']) {
      for (const name of ['contentWindow', 'contentDocument']) {
        const host = g[type] && g[type].prototype;
        const descriptor = host && Object.getOwnPropertyDescriptor(host, name);
        if (!descriptor || !descriptor.get) continue;
        const original = descriptor.get;
        Object.defineProperty(host, name, Object.assign({}, descriptor, {
          get() {
            const value = original.call(this);
            try { limit(name === 'contentWindow' ? value : value && value.defaultView); } catch (e) {}
            return value;
          },
        }));
      }
    }
    const open = g.open;
    if (typeof open === 'function') {
      g.open = function (...values) {
        const opened = open.apply(this, values);
        try { limit(opened); } catch (e) {}
        return opened;
      };
    }
  };

  // The frames the parser adds to this window's document, and those whose load event fires as
  // they are inserted, are limited before any script of the page can reach them.
  const watchFrames = (g) => {
    const document = g.document;
    const framesNow = () => limitFramesOf(g);
    new g.MutationObserver(framesNow).observe(document, {childList: true, subtree: true});
    document.addEventListener('load', (event) => {
      const target = event.target;
      if (target && target.contentWindow !== undefined) framesNow();
    }, true);
  };

  function limit(g) {
    if (!g || limited.has(g)) return;
    limited.add(g);
    for (const name of realTime) delete g[name];
    if (g.Navigator) for (const name of mediaDevices) delete g.Navigator.prototype[name];
    guardAll(g);
    try { watchFrames(g); } catch (e) {}
  }

  limit(window);
})();
