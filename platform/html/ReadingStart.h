#pragma once

#include <QWebEngineScript>

namespace platform {

// The script that gives a page's first heading the focus when the student arrives at it with
// the focus in the view (reading-start.js), so that a screen reader names the page at once.
QWebEngineScript readingStartScript();

}  // namespace platform
