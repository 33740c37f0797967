#pragma once

#include <QWebEngineScript>

#include "skin/ResourceTable.h"

namespace platform {

// One of the shell's scripts for course pages, carried inside the program as `file` of the
// table, run at each document's creation in every frame (or in the top frame alone), in the
// page's own world or in one of the shell's that the page's scripts cannot reach.
QWebEngineScript pageScript(const skin::ResourceTable& resources, const char* file, QWebEngineScript::ScriptWorldId world,
                            bool inEveryFrame = true);

// The text of such a script, for one that is handed to a page when it asks for it.
QString scriptText(const skin::ResourceTable& resources, const char* file);

}  // namespace platform
