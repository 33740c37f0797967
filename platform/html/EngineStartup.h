#pragma once

namespace platform {

// How the page engine is started, set in the environment before the QApplication is made.
// Its sandbox runs whenever the effective user is not root, whatever the environment asks;
// root, which the sandbox refuses, runs without it. The software renderer keeps its shader
// cache only where the cache's file system has room (see ShaderCache.h).
void prepareEngineStartup();

}  // namespace platform
