// The reading of a page begins at its heading. A page the student came to with the focus in
// the view (a link followed by keyboard or pointer, back or forward from the page) gives its
// first heading the focus once its content is in, unless the page has put the focus somewhere
// itself: a screen reader then says at once where the student has arrived, instead of nothing
// until the next Tab. Run in the top frame, in a world of the shell's own, after the page's
// own handlers of the document's content.
//
// Every page of the self-test has the title "test", by which the shell knows it, and a screen
// reader names the document by its title: each question would be announced as «test». While
// such a page is shown its title is its heading as a reader hears it; the console marker tells
// the view first, so that the shell still reads the title the page gave itself.
(() => {
  'use strict';
  const testTitle = 'test';
  const nameForReaders = () => {
    const heading = document.querySelector('h1, h2, h3, h4, h5, h6');
    if (document.title !== testTitle || !heading || !window.ulixReading) return;
    const name = window.ulixReading.textOf(heading);
    if (!name || name === testTitle) return;
    console.log('\x01ulix-named-for-readers');
    document.title = name;
  };
  const begin = () => {
    if (!document.hasFocus() || (document.activeElement && document.activeElement !== document.body)) return;
    const heading = document.querySelector('h1, h2, h3, h4, h5, h6');
    if (!heading) return;
    if (!heading.hasAttribute('tabindex')) heading.setAttribute('tabindex', '-1');
    heading.focus({preventScroll: true});
  };
  document.addEventListener('DOMContentLoaded', () => {
    nameForReaders();
    setTimeout(begin, 0);
  }, {once: true});
})();
