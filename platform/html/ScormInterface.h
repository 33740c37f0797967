#pragma once

#include <QWebEngineScript>

namespace platform {

// The script that gives every frame of a course page the run-time interface of learning-
// management systems (scorm-interface.js), whose calls the shell answers at
// ulix://course/ulix-shell/scorm.
QWebEngineScript scormInterfaceScript();

}  // namespace platform
