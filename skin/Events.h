#pragma once

#include <functional>
#include <string>

namespace skin {

class Control;

enum class MouseButton { None, Left, Right, Middle };

// The events the layouts bind handlers to. The platform layer translates its own input
// into these in one place; everything above sees only them.
enum class EventKind { Create, Show, Destroy, MouseDown, MouseMove, MouseUp, Click, NavigateComplete2, Notify, KeyDown };
// KeyDown is the event a handler bound to a key receives; layouts bind it with `key`.

// One event as a handler receives it. Pointer events carry the position in the receiving
// control's own coordinates, the button that went down or up, and whether the left button
// is held; the media control's notice carries its outcome. `source` is the control that
// fired it (null for the window's own events), so one handler can serve several controls.
struct Event {
  EventKind kind = EventKind::Create;
  int x = 0;
  int y = 0;
  MouseButton button = MouseButton::None;
  bool leftHeld = false;
  int outcome = 0;
  const Control* source = nullptr;
};

using Handler = std::function<void(const Event&)>;

// The event a layout names ("MouseMove"); false for an unknown name.
bool eventKindNamed(const std::string& name, EventKind& kind);

}  // namespace skin
