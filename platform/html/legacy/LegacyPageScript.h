#pragma once

#include <QWebEngineScript>

namespace platform {

// The script that gives course pages the old embedded browser's interfaces (legacy-pages.js):
// run at each document's creation, in every frame, in the page's own world.
QWebEngineScript legacyPageScript();

}  // namespace platform
