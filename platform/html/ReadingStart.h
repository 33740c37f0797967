#pragma once

#include <QWebEngineScript>

namespace platform {

// The script that gives a page's first heading the focus when the student arrives at it with
// the focus in the view (reading-start.js), so that a screen reader names the page at once.
QWebEngineScript readingStartScript();
// The script of the reading keys of browse mode in every frame of a course page (reading-keys.js).
QWebEngineScript readingKeysScript();

}  // namespace platform
