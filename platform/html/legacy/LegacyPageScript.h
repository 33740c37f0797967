#pragma once

#include <QWebEngineScript>

namespace platform {

// The script that gives course pages the old embedded browser's interfaces (legacy-pages.js):
// run at each document's creation, in every frame, in the page's own world.
QWebEngineScript legacyPageScript();

// A part of the rest of the layer, which that script asks the shell for on a page's first need
// of it: "events", "elements", "styles", "ranges", "media", "dialogs", "storage", "xml" or
// "behaviours" (legacy-<name>.js after what every part begins with, legacy-common.js), or
// "vbscript" (legacy-vbscript.js, whole); or "all": a function of `shared` that gives each of
// them but "vbscript" as a function of its `exports`, or "all-with-vbscript", each of them;
// empty for any other name.
QString legacyPart(const QString& name);

}  // namespace platform
