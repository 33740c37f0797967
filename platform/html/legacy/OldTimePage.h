#pragma once

#include <QByteArray>

namespace platform {

// Whether a page was written for the old browser's time: no document type, or one of HTML 4
// or XHTML 1, rather than HTML5's `<!DOCTYPE html>`. Only such pages have their conditional
// comments and conditional compilation evaluated.
bool isOfTheOldBrowsersTime(const QByteArray& page);

}  // namespace platform
