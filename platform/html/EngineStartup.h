#pragma once

namespace platform {

// How the page engine is started, set in the environment before the QApplication is made.
// Its sandbox runs whenever the effective user is not root, whatever the environment asks;
// root, which the sandbox refuses, runs without it. The software renderer keeps no shader
// cache on disc: on a full home folder its cache file, mapped into memory, ends the program
// with SIGBUS at the first paint.
void prepareEngineStartup();

}  // namespace platform
