#include "skin/PointerDispatcher.h"

#include "skin/Form.h"

namespace skin {

namespace {

bool insideOutline(const Control& control, Point pointInControl) {
  return control.outline().empty() || control.outline().contains(pointInControl);
}

Point relativeTo(const Control& control, Point windowPoint) {
  const Point origin = control.windowOrigin();
  return {windowPoint.x - origin.x, windowPoint.y - origin.y};
}

}  // namespace

const Control* PointerDispatcher::surfaceAt(Point windowPoint, bool& reachable) const {
  reachable = false;
  if (!form_.outline().empty() && !form_.outline().contains(windowPoint)) return nullptr;
  const auto& controls = form_.controls();
  // Windowed controls lie above all graphic ones, the later above the earlier.
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    const Control& control = **it;
    if (!control.windowed() || !control.showing() || control.kind() == ControlKind::MediaPlayer) continue;
    const Point local = relativeTo(control, windowPoint);
    if (local.x < 0 || local.y < 0 || local.x >= control.rect().width || local.y >= control.rect().height) continue;
    if (!insideOutline(control, local)) continue;  // cut away: what lies beneath gets it
    reachable = control.kind() == ControlKind::Panel && control.enabled();
    return &control;
  }
  reachable = true;
  return nullptr;
}

Control* PointerDispatcher::targetAt(Point windowPoint) const {
  bool reachable = false;
  const Control* surface = surfaceAt(windowPoint, reachable);
  if (!reachable) return nullptr;
  const auto& controls = form_.controls();
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    Control& control = **it;
    if (control.windowed() || control.parent() != surface) continue;
    if (!control.showing() || !control.enabled()) continue;
    const Point local = relativeTo(control, windowPoint);
    if (local.x >= 0 && local.y >= 0 && local.x < control.rect().width && local.y < control.rect().height)
      return &control;
  }
  return nullptr;
}

Cursor PointerDispatcher::cursor() const { return lastMoveTarget_ ? lastMoveTarget_->cursor() : Cursor::Arrow; }

Event PointerDispatcher::eventFor(EventKind kind, const Control& control, Point windowPoint, MouseButton button,
                                  bool leftHeld) const {
  const Point local = relativeTo(control, windowPoint);
  Event event;
  event.kind = kind;
  event.x = local.x;
  event.y = local.y;
  event.button = button;
  event.leftHeld = leftHeld;
  return event;
}

void PointerDispatcher::pressed(Point windowPoint, MouseButton button, bool leftHeld) {
  Control* target = captured_ ? captured_ : targetAt(windowPoint);
  // A left press where no control takes it (an empty panel, the video) holds the pointer
  // there as well: the moves of that drag belong to no control, so the background does not
  // take them for a drag of its own from an earlier grab point.
  if (button == MouseButton::Left && !captured_) pressedOnNothing_ = !target;
  if (!target) return;
  if (button == MouseButton::Left) captured_ = target;
  updateHover(target, windowPoint);
  target->fire(eventFor(EventKind::MouseDown, *target, windowPoint, button, leftHeld));
}

void PointerDispatcher::moved(Point windowPoint, bool leftHeld) {
  // Capture lasts only while the left button is held, so it can never stick.
  if (!leftHeld) {
    captured_ = nullptr;
    pressedOnNothing_ = false;
  }
  Control* target = captured_ ? captured_ : pressedOnNothing_ ? nullptr : targetAt(windowPoint);
  lastMoveTarget_ = target;
  updateHover(target, windowPoint);
  if (target) target->fire(eventFor(EventKind::MouseMove, *target, windowPoint, MouseButton::None, leftHeld));
}

void PointerDispatcher::released(Point windowPoint, MouseButton button, bool leftHeld) {
  if (button == MouseButton::Left) pressedOnNothing_ = false;
  if (button != MouseButton::Left || !captured_) {
    Control* target = captured_ ? captured_ : targetAt(windowPoint);
    if (target) target->fire(eventFor(EventKind::MouseUp, *target, windowPoint, button, leftHeld));
    return;
  }
  Control* pressedControl = captured_;
  // Released before the handlers run: a click may open a modal window with a loop of its own.
  captured_ = nullptr;
  const Point local = relativeTo(*pressedControl, windowPoint);
  const bool inside =
      local.x >= 0 && local.y >= 0 && local.x < pressedControl->rect().width && local.y < pressedControl->rect().height;
  updateHover(targetAt(windowPoint), windowPoint);
  if (inside) pressedControl->fire(eventFor(EventKind::Click, *pressedControl, windowPoint, button, leftHeld));
  pressedControl->fire(eventFor(EventKind::MouseUp, *pressedControl, windowPoint, button, leftHeld));
}

void PointerDispatcher::left() {
  if (!captured_) updateHover(nullptr, {});
}

void PointerDispatcher::updateHover(Control* target, Point windowPoint) {
  Control* hovered = target;
  if (captured_ && target == captured_) {
    const Point local = relativeTo(*captured_, windowPoint);
    const bool inside =
        local.x >= 0 && local.y >= 0 && local.x < captured_->rect().width && local.y < captured_->rect().height;
    if (!inside) hovered = nullptr;
  }
  if (hovered_ && hovered_ != hovered) hovered_->setHoverState(false, false);
  hovered_ = hovered;
  if (hovered_) hovered_->setHoverState(true, captured_ == hovered_);
}

}  // namespace skin
