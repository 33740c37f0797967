#pragma once

#include <memory>
#include <string>

#include "platform/system/SharedPageCell.h"

// What the shell's windows share for the shell's whole run. `main` owns it and hands it to
// each window; nothing else holds program-wide state.
struct ShellState {
  std::string contentRoot;      // the shell's folder, ending in "/"
  std::string helpPagePath;     // the page every showing of the help window opens
  bool leftPanelOpen = false;
  bool rightPanelOpen = false;
  bool selfTestShown = false;   // a page of the self-test is in the lesson view
  std::unique_ptr<platform::SharedPageCell> pageCell;  // null when it could not be had
};
