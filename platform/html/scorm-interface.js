// The run-time interface that learning-management systems give their courses, in both of its
// editions: window.API (1.2) and window.API_1484_11 (2004), for the course's own pages. Each
// call goes to the shell, which keeps the attempt from page to page, checks every element and
// value and writes the journal; the page waits for the answer, as the interface is synchronous.
// An interface object is made when a page first looks for it, and a page that brings its own
// keeps that one.
(() => {
  'use strict';
  if (location.protocol !== 'ulix:') return;
  const Request = XMLHttpRequest;
  const requestOpen = Request.prototype.open, requestSend = Request.prototype.send;
  const requestText = Object.getOwnPropertyDescriptor(Request.prototype, 'responseText').get;
  const parse = JSON.parse;
  const randomBytes = crypto.getRandomValues.bind(crypto);
  const page = location.pathname;

  const token = () => Array.from(randomBytes(new Uint8Array(16)), (byte) => byte.toString(16).padStart(2, '0')).join('');
  const text = (value) => (value === undefined || value === null ? '' : String(value));

  const makeInterface = (edition, names) => {
    const instance = token();
    let lastError = '0';
    const ask = (call, argument, value) => {
      let query = 'api=' + edition + '&instance=' + instance + '&page=' + encodeURIComponent(page) + '&call=' + call +
                  '&argument=' + encodeURIComponent(text(argument).slice(0, 5000));
      if (value !== undefined) query += '&value=' + encodeURIComponent(text(value).slice(0, 100000));
      try {
        const request = new Request();
        requestOpen.call(request, 'GET', 'ulix://course/ulix-shell/scorm?' + query, false);
        requestSend.call(request);
        const reply = parse(requestText.call(request));
        return {value: String(reply.value), error: String(reply.error)};
      } catch (e) {
        return {value: 'false', error: '101'};
      }
    };
    const calling = (call) => function (argument, value) {
      const reply = ask(call, argument, call === 'SetValue' ? text(value) : undefined);
      lastError = reply.error;
      return reply.value;
    };
    const api = {};
    for (const call of ['Initialize', 'Terminate', 'GetValue', 'SetValue', 'Commit']) api[names[call]] = calling(call);
    api[names.GetLastError] = () => lastError;
    api[names.GetErrorString] = (code) => ask('GetErrorString', code).value;
    api[names.GetDiagnostic] = (code) => ask('GetDiagnostic', code).value;
    return Object.freeze(api);
  };

  const offer = (property, edition, names) => {
    let made = null;
    Object.defineProperty(window, property, {
      configurable: true,
      enumerable: false,
      get() { return made || (made = makeInterface(edition, names)); },
      set(own) { Object.defineProperty(window, property, {configurable: true, writable: true, enumerable: true, value: own}); },
    });
  };

  offer('API_1484_11', '2004', {
    Initialize: 'Initialize', Terminate: 'Terminate', GetValue: 'GetValue', SetValue: 'SetValue', Commit: 'Commit',
    GetLastError: 'GetLastError', GetErrorString: 'GetErrorString', GetDiagnostic: 'GetDiagnostic',
  });
  offer('API', '1.2', {
    Initialize: 'LMSInitialize', Terminate: 'LMSFinish', GetValue: 'LMSGetValue', SetValue: 'LMSSetValue', Commit: 'LMSCommit',
    GetLastError: 'LMSGetLastError', GetErrorString: 'LMSGetErrorString', GetDiagnostic: 'LMSGetDiagnostic',
  });
})();
