#pragma once

#include <functional>

class QWidget;

namespace skin {
class Control;
}

namespace platform {

// Makes the native widget of a windowed control that the window layer does not know by
// itself (the HTML view, the media control), so that a program links only the engines it
// uses. The widget is created as a child of `parent`, which owns it; the factory attaches
// the engine's interface to the control.
using WindowedControlFactory = std::function<QWidget*(skin::Control& control, QWidget* parent)>;

}  // namespace platform
