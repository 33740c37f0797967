#include "platform/window/ControlAccessible.h"

#include <QWidget>

namespace platform {

namespace {

// The label an HTML view of the window names as its status line.
bool isStatusLine(const skin::Control& label) {
  for (const auto& control : label.form().controls())
    if (control->statusLine() == label.name()) return true;
  return false;
}

}  // namespace

ControlAccessible::ControlAccessible(SurfaceWidget& surface, skin::Control& control)
    : surface_(surface), control_(control) {}

QWindow* ControlAccessible::window() const { return surface_.window()->windowHandle(); }

QAccessibleInterface* ControlAccessible::parent() const { return QAccessible::queryAccessibleInterface(&surface_); }

bool ControlAccessible::clickable() const { return control_.handles(skin::EventKind::Click); }

QString ControlAccessible::text(QAccessible::Text kind) const {
  if (kind != QAccessible::Name) return {};
  const std::string& name = clickable() && !control_.hint().empty() ? control_.hint() : control_.caption();
  return QString::fromStdString(name);
}

QRect ControlAccessible::rect() const {
  const skin::Rect r = control_.rect();
  return QRect(surface_.mapToGlobal(QPoint(r.left, r.top)), QSize(r.width, r.height));
}

QAccessible::Role ControlAccessible::role() const {
  if (clickable()) return QAccessible::Button;
  return isStatusLine(control_) ? QAccessible::StatusBar : QAccessible::StaticText;
}

QAccessible::State ControlAccessible::state() const {
  QAccessible::State state;
  state.invisible = !control_.showing();
  if (!clickable()) return state;
  state.focusable = control_.enabled();
  state.disabled = !control_.enabled();
  state.focused = control_.form().focus().current() == &control_ && surface_.window()->isActiveWindow();
  state.pressed = control_.held() && control_.hovered();
  return state;
}

void* ControlAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ActionInterface && clickable()) return static_cast<QAccessibleActionInterface*>(this);
  return nullptr;
}

QStringList ControlAccessible::actionNames() const { return {pressAction()}; }

void ControlAccessible::doAction(const QString& actionName) {
  if (actionName != pressAction() || !control_.enabled()) return;
  skin::Event click;
  click.kind = skin::EventKind::Click;
  click.button = skin::MouseButton::Left;
  control_.fire(click);
}

}  // namespace platform
