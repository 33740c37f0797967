#pragma once

#include <QByteArray>

namespace platform {

// The conditional comments of the old browser, evaluated as its version 6 did, for pages of
// its time (no document type, or one of HTML 4 or XHTML 1): `<!--[if IE]> … <![endif]-->`,
// `<!--[if gte IE 5]>`, `<!--[if lt IE 7]>`, `<!--[if !IE]><!--> … <!--<![endif]-->`,
// `<![if …]> … <![endif]>`, with !, &, | and parentheses. What holds is served as markup,
// what does not is left out. A page of today (HTML5's document type) is served as it is, and
// so is one without conditional comments. Comments are ASCII in every code page the course
// uses, so the bytes are read as they are.
QByteArray withConditionalComments(const QByteArray& page);

}  // namespace platform
