#pragma once

#include <string>

#include "skin/Geometry.h"
#include "skin/Palette.h"
#include "skin/Region.h"

namespace skin {

class Control;

// What a skinned window needs of the window system: the platform builds one per window
// from the window's controls, and the window drives it through these calls only.
class WindowHost {
 public:
  virtual ~WindowHost() = default;

  // Cuts the window to the region: nothing is drawn and no input is taken outside it.
  virtual void applyOutline(const Region& outline) = 0;
  // The same for a windowed child control, in the control's own coordinates.
  virtual void applyControlOutline(Control& control, const Region& outline) = 0;

  // Repaints part of a surface: the window (surface nullptr) or a windowed control,
  // in that surface's coordinates.
  virtual void repaint(const Control* surface, Rect area) = 0;
  // A windowed control was shown or hidden.
  virtual void windowedVisibilityChanged(Control& control) = 0;
  // The size a label needs for its caption in its style.
  virtual Size measureText(const TextStyle& style, const std::string& text) const = 0;

  virtual Point position() const = 0;
  virtual void moveTo(Point topLeft) = 0;

  virtual void show() = 0;
  virtual void hide() = 0;
  // Shows the window modal to the application and returns when endModal is called.
  virtual void runModal() = 0;
  virtual void endModal() = 0;
};

}  // namespace skin
