// The links the student follows: run in every frame of a course page, in a world of the
// shell's own that the page's scripts cannot reach, it tells the shell the address of each link
// the student clicks or presses Enter on (the engine makes that a click too), once the page has
// had its say (a page that cancels its link's click is not followed), with a token the page
// never sees. Only such a link may take the student out of the course pages.
(() => {
  'use strict';
  const token = 'CHOSEN_LINK_TOKEN';
  const log = console.log.bind(console);
  addEventListener('click', (event) => {
    if (!event.isTrusted || event.button !== 0) return;
    const link = event.target instanceof Element ? event.target.closest('a[href], area[href]') : null;
    if (!link) return;
    const address = link.href;
    setTimeout(() => {
      if (!event.defaultPrevented) log('\x01ulix-chosen:' + token + ':' + address);
    }, 0);
  }, true);
})();
