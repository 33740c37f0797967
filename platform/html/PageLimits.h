#pragma once

#include <QWebEngineScript>

namespace platform {

// The script that takes the interfaces of real-time connections and of the media devices from
// every frame of a course page (page-limits.js), at each document's creation.
QWebEngineScript pageLimitsScript();

}  // namespace platform
