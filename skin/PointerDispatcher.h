#pragma once

#include "skin/Control.h"
#include "skin/Events.h"
#include "skin/Geometry.h"

namespace skin {

class Form;

// Delivers a window's pointer input to its controls: to the topmost showing and enabled
// graphic control under the pointer, inside the outline of the surface it lies on; a left
// press captures the pointer for the pressed control until the left button is released,
// and the release completes a click when it falls inside that control; a left press that no
// control takes holds the pointer for nothing until the release. Right and middle presses
// capture nothing. Positions come in window coordinates and go out in the
// receiving control's own.
class PointerDispatcher {
 public:
  explicit PointerDispatcher(Form& form) : form_(form) {}

  void pressed(Point windowPoint, MouseButton button, bool leftHeld);
  void moved(Point windowPoint, bool leftHeld);
  void released(Point windowPoint, MouseButton button, bool leftHeld);
  // The pointer left the window while no button was held.
  void left();

  // The control that would receive input at that point, if any.
  Control* targetAt(Point windowPoint) const;
  Control* captured() const { return captured_; }
  // The pointer shape over the control that received the last move.
  Cursor cursor() const;

 private:
  // The surface the point lies on: nullptr for the window itself. `reachable` is false
  // when the point lies outside the window or on a windowed control that is not ours
  // to dispatch (the HTML view).
  const Control* surfaceAt(Point windowPoint, bool& reachable) const;
  Event eventFor(EventKind kind, const Control& control, Point windowPoint, MouseButton button, bool leftHeld) const;
  void updateHover(Control* target, Point windowPoint);

  Form& form_;
  Control* captured_ = nullptr;
  Control* hovered_ = nullptr;
  Control* lastMoveTarget_ = nullptr;
  bool pressedOnNothing_ = false;  // the left button went down where no control takes input
};

}  // namespace skin
