#pragma once

#include <optional>
#include <string>

#include "skin/Geometry.h"

namespace platform {

// The skin's windows have fixed sizes, drawn larger on a scaled desktop (at 150 % the shell
// is 815 x 825 pixels): where the window at the desktop's scale would not lie whole in the
// free part of the screen the pointer is on, it is shown at the largest scale, in quarter
// steps down to 1, that fits. Qt takes its scale from the environment when the application
// is made, so the fit is chosen before; once it is made, the environment is as the student
// had it again, for the programs this one starts to choose their own.
class ScreenFit {
 public:
  // Before the QApplication; with no X display, or a scale the student set screen by screen,
  // nothing changes.
  explicit ScreenFit(skin::Size window);
  // Once the QApplication is made.
  void applied();

 private:
  std::optional<std::string> chosenFactor_;  // the student's QT_SCALE_FACTOR, when the fit replaced it
  bool replaced_ = false;
};

// The scale a window of `window` pixels is shown at on a desktop of `desktopScale` whose free
// area is `available` device pixels: the desktop's own when the window fits, else the largest
// quarter step below it that fits, and never below 1 (nor above the desktop's).
double fittingScale(skin::Size window, double desktopScale, skin::Size available);

}  // namespace platform
