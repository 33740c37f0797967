// The old browser's media players in pages: clips and sounds the shell plays in the
// elements' boxes, the players' script interfaces and events, and Flash movies.
// One part of the layer, brought in by legacy-pages.js on its first need (see legacy-common.js).

// ---- clips and sounds inside pages -----------------------------------------------------
// The old browser played <embed> clips, the media player objects, <img dynsrc> and
// <bgsound> with its media player, in the element's box. Here the shell plays them: this
// script tells it each element's clip and settings, where its box lies (in the top
// viewport, frames included), and what the page's scripts ask of the player.
const clipSuffix = /\.(avi|mpe?g|mpe|m1v|mov|qt|asf|wmv|mp4|m4v|wav|midi?|rmi|mp3|au|snd|aiff?|aifc|wma)([?#]|$)/i;
const playerClass = /^(clsid:)?\{?(22D6F312-B0F6-11D0-94AB-0080C74C7E95|6BF52A52-394A-11D3-B153-00C04F79FAA6|05589FA1-C356-11CE-BF01-00AA0055595A)\}?$/i;
const newerPlayerClass = /6BF52A52-394A-11D3-B153-00C04F79FAA6/i;
const frameKey = Math.random().toString(36).slice(2, 10);
const tracked = new Map();  // id -> {element, place}
let lastId = 0;

const yes = (value, otherwise) => value === null || value === undefined || String(value).trim() === ''
  ? otherwise : !/^(false|0|no|off)$/i.test(String(value).trim());
// How many times a clip runs: a number, true or -1 or "infinite" for ever (0 here), false once.
const runsOf = (value, otherwise) => {
  if (value === null || value === undefined || String(value).trim() === '') return otherwise;
  const text = String(value).trim();
  if (/^(true|-1|infinite)$/i.test(text)) return 0;
  const count = parseInt(text, 10);
  return count > 0 ? count : 1;
};
const parametersOf = (object) => {
  const parameters = {};
  for (const parameter of object.querySelectorAll('param')) {
    parameters[String(parameter.getAttribute('name') || '').toLowerCase()] = parameter.getAttribute('value');
  }
  return parameters;
};

// What an element asks of the player; nothing for an element that holds no clip.
const describe = (element) => {
  if (element.__ulixMovie) return Object.assign({}, element.__ulixMovie);
  const tag = element.tagName;
  if (tag === 'EMBED') {
    const source = element.getAttribute('src');
    const type = element.getAttribute('type') || '';
    if (!source || !(clipSuffix.test(source) || /^(audio|video)\/|x-mplayer2|x-ms-/i.test(type))) return null;
    const hidden = yes(element.getAttribute('hidden'), false);
    return {source, autostart: yes(element.getAttribute('autostart'), true),
            runs: runsOf(element.getAttribute('loop') || element.getAttribute('playcount'), 1),
            controls: !hidden && yes(element.getAttribute('showcontrols') ?? element.getAttribute('controls'), true),
            hasBox: !hidden};
  }
  if (tag === 'OBJECT' && playerClass.test(element.getAttribute('classid') || '')) {
    const parameters = parametersOf(element);
    const source = parameters.filename || parameters.url || parameters.src;
    if (!source) return null;
    const newer = newerPlayerClass.test(element.getAttribute('classid'));
    const mode = String(parameters.uimode || 'full').toLowerCase();
    const playCount = parameters.playcount === undefined ? null : parseInt(parameters.playcount, 10);
    return {source, autostart: yes(parameters.autostart, true),
            runs: yes(parameters.loop, false) ? 0 : playCount === null || isNaN(playCount) ? 1 : newer ? Math.max(playCount, 1) : playCount,
            controls: newer ? mode !== 'none' && mode !== 'invisible' : yes(parameters.showcontrols, true),
            hasBox: mode !== 'invisible'};
  }
  if (tag === 'IMG' && element.getAttribute('dynsrc')) {
    return {source: element.getAttribute('dynsrc'), autostart: !/mouseover/i.test(element.getAttribute('start') || '') ||
            /fileopen/i.test(element.getAttribute('start') || ''),
            runs: runsOf(element.getAttribute('loop'), 1), controls: element.hasAttribute('controls'), hasBox: true};
  }
  if (tag === 'BGSOUND' && element.getAttribute('src')) {
    return {source: element.getAttribute('src'), autostart: true, runs: runsOf(element.getAttribute('loop'), 1),
            controls: false, hasBox: false};
  }
  return null;
};

// The element's box and the part of the top viewport its frames let it be seen in.
const placeOf = (element) => {
  const box = element.getBoundingClientRect();
  let x = box.left, y = box.top;
  let clip = {left: 0, top: 0, right: innerWidth, bottom: innerHeight};
  try {
    for (let view = window; view !== view.top && view.frameElement; view = view.parent) {
      const frame = view.frameElement;
      const frameBox = frame.getBoundingClientRect();
      const left = frameBox.left + frame.clientLeft, top = frameBox.top + frame.clientTop;
      x += left;
      y += top;
      clip = {left: Math.max(clip.left + left, frameBox.left), top: Math.max(clip.top + top, frameBox.top),
              right: Math.min(clip.right + left, frameBox.right), bottom: Math.min(clip.bottom + top, frameBox.bottom)};
      const parent = view.parent;
      clip = {left: Math.max(clip.left, 0), top: Math.max(clip.top, 0),
              right: Math.min(clip.right, parent.innerWidth), bottom: Math.min(clip.bottom, parent.innerHeight)};
    }
  } catch (e) {}
  const visible = box.width > 0 && box.height > 0 && getComputedStyle(element).visibility !== 'hidden';
  return {box: {x, y, width: box.width, height: box.height},
          clip: {x: clip.left, y: clip.top, width: Math.max(0, clip.right - clip.left), height: Math.max(0, clip.bottom - clip.top)},
          visible};
};

const sendMedia = (message) => tell({media: message});

// The shell ends this frame's clips a few seconds after the frame's lifeline ends: a request
// the shell leaves open, which the engine ends with the frame's document, whatever its page did
// to its own events. Nothing passes while the frame lives. A lifeline that ends while the frame
// has clips (a page's window.stop() ends it) is held again.
let lifeline = null;
const holdLifeline = () => {
  if (lifeline || tracked.size === 0) return;
  lifeline = new XMLHttpRequest();
  lifeline.open('GET', 'ulix://course/ulix-shell/media-lifeline?frame=' + frameKey);
  lifeline.onloadend = () => {
    lifeline = null;
    setTimeout(holdLifeline, 1000);
  };
  lifeline.send();
};

let placing = false;
const placeAll = () => {
  placing = false;
  for (const [id, entry] of tracked) {
    if (!entry.element.isConnected) {
      tracked.delete(id);
      removePlaceholder(id);
      sendMedia({op: 'close', id});
      continue;
    }
    const place = stringify(placeOf(entry.element));
    if (place === entry.place) continue;
    entry.place = place;
    sendMedia(Object.assign({op: 'place', id}, JSON.parse(place)));
  }
};
const schedulePlacing = () => {
  if (placing || tracked.size === 0) return;
  placing = true;
  requestAnimationFrame(placeAll);
};
// Where a page holds a clip, its box is followed as the page scrolls and changes; a page
// without one is not watched at all.
let following = false;
const followPlaces = () => {
  if (following) return;
  following = true;
  for (let view = window; ; view = view.parent) {
    try {
      view.addEventListener('scroll', schedulePlacing, {capture: true, passive: true});
      view.addEventListener('resize', schedulePlacing, {passive: true});
    } catch (e) {}
    if (view === view.top) break;
  }
  document.addEventListener('load', schedulePlacing, true);
  new ResizeObserver(schedulePlacing).observe(document.documentElement);
};

// The old player's scripting, on the element itself: Play, Pause and Stop, controls.play()
// of the newer player, its playState (3 playing, 2 paused, 1 stopped) and the older one's
// PlayState (2, 1, 0), and FileName or URL set anew.
const states = new Map();
const stopsAsked = new Set();  // the clips whose Stop() the page called: not at their end

// A player's own events, which pages handle with <SCRIPT FOR=… EVENT=…>: the newer player's
// PlayStateChange(newState) (1 stopped, 2 paused, 3 playing, 8 ended), the older ones'
// PlayStateChange(oldState, newState) (0 stopped, 1 paused, 2 playing) and EndOfStream(result).
const clipHandlers = new WeakMap();  // element -> event name in lower case -> handlers
const handleClipEvent = (element, name, handler) => {
  if (!clipHandlers.has(element)) clipHandlers.set(element, new Map());
  const byName = clipHandlers.get(element);
  const key = name.toLowerCase();
  if (!byName.has(key)) byName.set(key, []);
  byName.get(key).push(handler);
};
const fireClipEvent = (element, name, ...values) => {
  const handlers = clipHandlers.get(element) && clipHandlers.get(element).get(name.toLowerCase());
  for (const handler of handlers || []) {
    try { handler.apply(element, values); } catch (e) { setTimeout(() => { throw e; }); }
  }
};
exports.handleClipEvent = handleClipEvent;
const oldNumbers = {stopped: 0, paused: 1, playing: 2};
const newerNumbers = {stopped: 1, paused: 2, playing: 3};
const clipStateChanged = (element, id, mode) => {
  const before = states.get(id) || 'stopped';
  if (before === mode) return;
  states.set(id, mode);
  const ended = mode === 'stopped' && before === 'playing' && !stopsAsked.has(id);
  stopsAsked.delete(id);
  if (newerPlayerClass.test(element.getAttribute('classid') || '')) {
    if (ended) fireClipEvent(element, 'PlayStateChange', 8);
    fireClipEvent(element, 'PlayStateChange', newerNumbers[mode]);
  } else {
    fireClipEvent(element, 'PlayStateChange', oldNumbers[before], oldNumbers[mode]);
    if (ended) fireClipEvent(element, 'EndOfStream', 0);
  }
};

// What the page knows of each clip's play: its length and natural size, and where it stood at
// its latest change of mode, for a position read between the player's reports.
const timings = new Map();  // id -> {duration, size, position, since, mode}
const timingOf = (id) => timings.get(id) || {duration: 0, size: [0, 0], position: 0, since: performance.now(), mode: 'stopped'};
const positionOf = (id, mode) => {
  const timing = timingOf(id);
  if (mode === 'stopped' && timing.mode === 'stopped') return timing.position;
  const running = mode === 'playing' ? (performance.now() - timing.since) / 1000 : 0;
  const position = timing.position + running;
  return timing.duration > 0 ? Math.min(position, timing.duration) : position;
};
// The player's clock texts: "01:05", and "1:02:03" past an hour.
const clockText = (seconds) => {
  const whole = Math.max(0, Math.round(seconds));
  const two = (value) => String(value).padStart(2, '0');
  const hours = Math.floor(whole / 3600);
  return (hours ? hours + ':' : '') + two(Math.floor(whole / 60) % 60) + ':' + two(whole % 60);
};

// The newer player's currentMedia: the clip's length, name and a few of its items.
const mediaOf = (element, clipId) => {
  const address = () => (element.__ulixClipSource ? new URL(element.__ulixClipSource, document.baseURI).href : '');
  const fileName = () => decodeURIComponent(address().split(/[?#]/)[0].split('/').pop() || '');
  const title = () => fileName().replace(/\.[^.]*$/, '');
  const media = {
    get duration() { return timingOf(clipId()).duration; },
    get durationString() { return clockText(timingOf(clipId()).duration); },
    get name() { return title(); },
    get sourceURL() { return address(); },
    get imageSourceWidth() { return timingOf(clipId()).size[0]; },
    get imageSourceHeight() { return timingOf(clipId()).size[1]; },
    getItemInfo(item) {
      const items = {title: title(), name: title(), duration: String(media.duration), sourceurl: address(),
                     filetype: (fileName().split('.').pop() || '').toLowerCase(), mediatype: 'video'};
      return items[String(item).toLowerCase()] ?? '';
    },
    isIdentical: (other) => other === media,
  };
  return media;
};

// The player's settings: the volume (0 to 100) and mute are heard, autoStart and playCount
// take effect as the old player's did (playCount from the next play on).
const settingsOf = (element, clipId) => {
  let volume = 100, mute = false, autoStart = true, playCount = 1;
  const description = describe(element);
  if (description) {
    autoStart = description.autostart;
    playCount = description.runs || 1;
  }
  const tellVolume = () => sendMedia({op: 'volume', id: clipId(), volume: mute ? 0 : volume});
  return {
    get volume() { return volume; },
    set volume(value) { volume = Math.max(0, Math.min(100, Math.round(Number(value) || 0))); tellVolume(); },
    get mute() { return mute; },
    set mute(value) { mute = !!value; tellVolume(); },
    get autoStart() { return autoStart; },
    set autoStart(value) { autoStart = !!value; },
    get playCount() { return playCount; },
    set playCount(value) {
      playCount = Math.max(1, parseInt(value, 10) || 1);
      sendMedia({op: 'runs', id: clipId(), runs: playCount});
    },
    get balance() { return 0; },
    set balance(value) {},
    get rate() { return 1; },
    set rate(value) {},
  };
};

const script = (element, id) => {
  const clipId = () => element.__ulixClipId || id;
  // The state a command leads to is the element's at once, as the old player's was.
  const commanded = {
    play: () => 'playing',
    pause: (mode) => (mode === 'playing' ? 'paused' : mode === 'paused' ? 'playing' : mode),
    stop: () => 'stopped',
  };
  const command = (op) => () => {
    const mode = states.get(clipId()) || 'stopped';
    if (op === 'stop' && mode !== 'stopped') stopsAsked.add(clipId());
    sendMedia({op, id: clipId()});
    const next = commanded[op](mode);
    // Where the play stands moves with the command at once, as its state does.
    const from = op === 'play' && mode === 'stopped' ? 0 : positionOf(clipId(), mode);
    timings.set(clipId(), Object.assign({}, timingOf(clipId()), {position: from, since: performance.now(), mode: next}));
    clipStateChanged(element, clipId(), next);
  };
  for (const [names, op] of [[['Play', 'play'], 'play'], [['Pause', 'pause'], 'pause'], [['Stop', 'stop'], 'stop']]) {
    for (const name of names) {
      try { Object.defineProperty(element, name, {value: command(op), configurable: true, writable: true}); } catch (e) {}
    }
  }
  const controls = {play: command('play'), pause: command('pause'), stop: command('stop')};
  const state = () => states.get(clipId()) || 'stopped';
  const position = () => positionOf(clipId(), state());
  const seek = (seconds) => {
    const to = Math.max(0, Number(seconds) || 0);
    sendMedia({op: 'seek', id: clipId(), ms: Math.round(to * 1000)});
    timings.set(clipId(), Object.assign({}, timingOf(clipId()), {position: to, since: performance.now(), mode: state()}));
  };
  Object.defineProperty(controls, 'currentPosition', {get: position, set: seek, enumerable: true});
  Object.defineProperty(controls, 'currentPositionString', {get: () => clockText(position()), enumerable: true});
  const media = mediaOf(element, clipId, state);
  const settings = settingsOf(element, clipId);
  try {
    Object.defineProperty(element, 'controls', {get: () => controls, configurable: true});
    Object.defineProperty(element, 'currentMedia', {get: () => media, configurable: true});
    Object.defineProperty(element, 'settings', {get: () => settings, configurable: true});
    // The clip over the whole screen until it is asked back or the student presses Escape.
    Object.defineProperty(element, 'fullScreen', {
      configurable: true,
      get: () => !!timingOf(clipId()).fullScreen,
      set: (value) => {
        timings.set(clipId(), Object.assign({}, timingOf(clipId()), {fullScreen: !!value}));
        sendMedia({op: 'fullscreen', id: clipId(), on: !!value});
      },
    });
    // The older player's own names for the same.
    Object.defineProperty(element, 'CurrentPosition', {get: position, set: seek, configurable: true});
    Object.defineProperty(element, 'Duration', {get: () => timingOf(clipId()).duration, configurable: true});
    for (const [name, key] of [['Mute', 'mute'], ['AutoStart', 'autoStart'], ['PlayCount', 'playCount']]) {
      Object.defineProperty(element, name, {get: () => settings[key], set: (value) => { settings[key] = value; },
                                            configurable: true});
    }
    // The older player's volume is in hundredths of a decibel, from -10000 (silent) to 0.
    Object.defineProperty(element, 'Volume', {
      configurable: true,
      get: () => (settings.volume <= 0 ? -10000 : Math.round(2000 * Math.log10(settings.volume / 100))),
      set: (value) => { settings.volume = 100 * Math.pow(10, Math.max(-10000, Math.min(0, Number(value) || 0)) / 2000); },
    });
    Object.defineProperty(element, 'playState', {get: () => ({playing: 3, paused: 2}[state()] || 1), configurable: true});
    Object.defineProperty(element, 'PlayState', {get: () => ({playing: 2, paused: 1}[state()] || 0), configurable: true});
    for (const name of ['FileName', 'URL', 'Filename']) {
      Object.defineProperty(element, name, {
        configurable: true,
        get: () => element.__ulixClipSource || '',
        set: (value) => { element.__ulixClipSource = String(value); openClip(element, {source: String(value)}); },
      });
    }
  } catch (e) {}
};

// The element's clip, if it has one, ends.
function closeClip(element) {
  if (!element.__ulixClipId) return;
  tracked.delete(element.__ulixClipId);
  removePlaceholder(element.__ulixClipId);
  sendMedia({op: 'close', id: element.__ulixClipId});
  element.__ulixClipId = element.__ulixClipSource = '';
}

function openClip(element, change) {
  const description = Object.assign(describe(element) || {autostart: true, runs: 1, controls: true, hasBox: true}, change || {});
  closeClip(element);
  const id = frameKey + '/' + (++lastId);
  element.__ulixClipId = id;
  element.__ulixClipSource = description.source;
  const place = placeOf(element);
  tracked.set(id, {element, place: stringify(place)});
  followPlaces();
  holdLifeline();
  sendMedia(Object.assign({op: 'open', id, src: new URL(description.source, document.baseURI).href,
                           autostart: description.autostart || !!description.chosen, runs: description.runs,
                           controls: description.controls, hasBox: description.hasBox, chosen: !!description.chosen,
                           movie: !!description.movie},
                          place));
  if (element.tagName === 'IMG' && !description.autostart) {
    element.addEventListener('mouseover', () => sendMedia({op: 'play', id}), {once: true});
  }
}

// A background sound's src, set by a script (a click's sound), plays what it names, and reads
// back what was set, as on the old browser's <BGSOUND>.
const soundSources = new WeakSet();
const giveSoundSource = (element) => {
  if (soundSources.has(element)) return;
  soundSources.add(element);
  try {
    Object.defineProperty(element, 'src', {
      configurable: true,
      get: () => (element.__ulixClipSource ? new URL(element.__ulixClipSource, document.baseURI).href : ''),
      set: (value) => {
        const source = String(value);
        element.setAttribute('src', source);
        if (source) openClip(element, {source});
        else closeClip(element);  // an empty src silences it
      },
    });
  } catch (e) {}
};

const findClips = (root) => {
  const candidates = root.querySelectorAll ? root.querySelectorAll('embed, object, img[dynsrc], bgsound') : [];
  for (const element of [root, ...candidates]) {
    if (!(element instanceof Element)) continue;
    if (element.tagName === 'BGSOUND') giveSoundSource(element);
    if (element.__ulixClipId || !describe(element)) continue;
    script(element, '');
    openClip(element);
  }
};

// The shell reports each clip's state through the top frame, which hands it to the frame
// that holds the clip.
const clipFrames = (() => {
  try {
    if (!top.__ulixMediaFrames) Object.defineProperty(top, '__ulixMediaFrames', {value: new Map(), configurable: true});
    return top.__ulixMediaFrames;
  } catch (e) {
    return new Map();
  }
})();
// A clip the shell does not play shows its file's name in its box instead of a blank: one
// beyond what a page plays at once ('waiting') with a button that starts it in place of the
// page's oldest, one that cannot be played ('failed') with the name alone.
const placeholders = new Map();  // id -> the box drawn over the element
const removePlaceholder = (id) => {
  const box = placeholders.get(id);
  if (box) box.remove();
  placeholders.delete(id);
};
const showPlaceholder = (id, waiting) => {
  const entry = tracked.get(id);
  const rect = entry && entry.element.getBoundingClientRect();
  if (!rect || rect.width < 1 || rect.height < 1 || !document.body) return;
  removePlaceholder(id);
  const box = document.createElement('div');
  box.setAttribute('role', 'group');
  box.style.cssText = 'position:absolute;z-index:2147483647;box-sizing:border-box;overflow:hidden;display:flex;' +
    'flex-direction:column;align-items:center;justify-content:center;gap:4px;padding:2px;background:#4459ac;' +
    "color:#ffffff;font:12px 'MS Sans Serif',sans-serif;text-align:center;" +
    `left:${rect.left + scrollX}px;top:${rect.top + scrollY}px;width:${rect.width}px;height:${rect.height}px`;
  const name = document.createElement('span');
  let fileName = '';
  try { fileName = decodeURIComponent(new URL(entry.element.__ulixClipSource, document.baseURI).pathname.split('/').pop()); } catch (e) {}
  name.textContent = waiting ? fileName : `${fileName}: не воспроизводится`;
  box.appendChild(name);
  if (waiting) {
    const play = document.createElement('button');
    play.textContent = '\u25B6 Смотреть';
    play.addEventListener('click', () => {
      removePlaceholder(id);
      openClip(entry.element, {source: entry.element.__ulixClipSource, chosen: true});
    });
    box.appendChild(play);
  }
  placeholders.set(id, box);
  document.body.appendChild(box);
};
clipFrames.set(frameKey, (id, mode, width, height, duration, position, fullScreen) => {
  const entry = tracked.get(id);
  // A movie's box itself says that it does not play.
  if (mode === 'failed' && entry && entry.element.__ulixMovie) {
    entry.element.textContent = movieNotice(entry.element.__ulixMovie.fileName, true);
    return;
  }
  if (mode === 'waiting' || mode === 'failed') {
    showPlaceholder(id, mode === 'waiting');
    return;
  }
  removePlaceholder(id);
  timings.set(id, {duration: duration / 1000, size: [width, height], position: position / 1000, since: performance.now(), mode,
                   fullScreen: !!fullScreen});
  if (entry) clipStateChanged(entry.element, id, mode);
  else states.set(id, mode);
});

whenParsed(() => {
  findClips(document);
  // The one watch of what scripts add: clips, and movies (below) that only name their file.
  new MutationObserver((records) => {
    for (const record of records) {
      for (const node of record.addedNodes) {
        findClips(node);
        findMovies(node);
      }
    }
    if (records.some((record) => record.removedNodes.length)) schedulePlacing();
  }).observe(document.documentElement, {childList: true, subtree: true});
});
addEventListener('pagehide', () => {
  tracked.clear();
  sendMedia({op: 'leave', frame: frameKey});
});

// ---- Flash movies -------------------------------------------------------------------------
// A page's movie (the Shockwave Flash object, or an <embed> of one) plays in a box of the same
// size, in the shell's movie player, as the old browser's Flash player played it. Until it
// shows, and where it cannot play, the box says so with the file's name, in the skin's colours,
// instead of staying empty.
const flashClass = /D27CDB6E-AE6D-11CF-96B8-444553540000/i;
const movieOf = (element) => {
  if (element.tagName === 'EMBED') {
    const source = element.getAttribute('src') || '';
    return /shockwave-flash/i.test(element.getAttribute('type') || '') || /\.swf([?#]|$)/i.test(source) ? source : null;
  }
  if (element.tagName !== 'OBJECT') return null;
  const isFlash = flashClass.test(element.getAttribute('classid') || '') ||
    /shockwave-flash/i.test(element.getAttribute('type') || '') || /\.swf([?#]|$)/i.test(element.getAttribute('data') || '');
  if (!isFlash) return null;
  const parameters = parametersOf(element);
  return parameters.movie || parameters.src || element.getAttribute('data') || '';
};
const movieNotice = (fileName, fails) =>
  ['Flash-ролик', fileName && `«${fileName}»`, fails && 'не воспроизводится'].filter(Boolean).join(' ');
// PLAY and LOOP, as the object's parameters or the embed's attributes give them.
const movieSettings = (element) => {
  const parameters = element.tagName === 'OBJECT' ? parametersOf(element) : {};
  const setting = (name) => (element.tagName === 'EMBED' ? element.getAttribute(name) : parameters[name]);
  return {autostart: yes(setting('play'), true), runs: yes(setting('loop'), true) ? 0 : 1};
};
const showMovie = (element, source) => {
  if (element.__ulixMovieSeen) return;
  element.__ulixMovieSeen = true;
  // An <embed> inside the object is the same movie for other browsers: one box for both.
  const outer = element.parentElement && element.parentElement.closest('object');
  if (outer && movieOf(outer) !== null) return;
  let fileName = '';
  try { fileName = decodeURIComponent(new URL(source, document.baseURI).pathname.split('/').pop()); } catch (e) {}
  const box = document.createElement('div');
  box.setAttribute('role', 'note');
  const width = element.getAttribute('width') || element.offsetWidth || 160;
  const height = element.getAttribute('height') || element.offsetHeight || 120;
  // The box stands where the page put the movie, by its class and its own style.
  if (element.getAttribute('class')) box.setAttribute('class', element.getAttribute('class'));
  box.style.cssText = element.style.cssText + ';' +
    'box-sizing:border-box;display:inline-flex;align-items:center;justify-content:center;overflow:hidden;' +
    "padding:4px;background:#4459ac;color:#ffffff;font:12px 'MS Sans Serif',sans-serif;text-align:center;" +
    `width:${/^\d+$/.test(width) ? width + 'px' : width};height:${/^\d+$/.test(height) ? height + 'px' : height}`;
  if (element.style.display === 'none') box.style.display = 'none';
  box.textContent = movieNotice(fileName, !fileName);
  element.replaceWith(box);
  if (!fileName) return;
  box.__ulixMovie = Object.assign({source, fileName, controls: false, hasBox: true, movie: true}, movieSettings(element));
  openClip(box);
};
const findMovies = (root) => {
  const candidates = root.querySelectorAll ? root.querySelectorAll('object, embed') : [];
  for (const element of [root, ...candidates]) {
    if (!(element instanceof Element)) continue;
    const source = movieOf(element);
    if (source !== null) showMovie(element, source);
  }
};
whenParsed(() => findMovies(document));
