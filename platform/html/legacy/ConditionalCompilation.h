#pragma once

#include <QByteArray>

namespace platform {

// The old browser's conditional compilation in a page's scripts, as its script engine of
// version 5.6 ran it, for pages of its time: once `/*@cc_on` or `@cc_on` has been seen, the
// text of `/*@ … @*/` comments is code, `@if (…)`, `@elif (…)`, `@else` and `@end` choose
// what runs, `@set @name = …` sets a variable, and `@_jscript`, `@_jscript_version`,
// `@_win32` and the like read as that engine had them (a variable it did not know is NaN).
// The scheme serves each inline script of such a page as the plain script that means the
// same; strings and ordinary comments are left as they are. A page of today (HTML5's
// document type), a page without `@cc_on` and a script written in VBScript are served as
// they are. Scripts are ASCII in every code page the course uses, so the bytes are read as
// they are.
QByteArray withConditionalCompilation(const QByteArray& page);

}  // namespace platform
