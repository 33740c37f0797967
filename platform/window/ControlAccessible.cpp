#include "platform/window/ControlAccessible.h"

#include <QWidget>
#include <algorithm>

namespace platform {

namespace {

// The label an HTML view of the window names as its status line.
bool isStatusLine(const skin::Control& label) {
  for (const auto& control : label.form().controls())
    if (control->statusLine() == label.name()) return true;
  return false;
}

bool sameClick(const skin::Control& a, const skin::Control& b) {
  return a.kind() == skin::ControlKind::Label && b.kind() == skin::ControlKind::Label && a.handles(skin::EventKind::Click) &&
         a.handlerName(skin::EventKind::Click) == b.handlerName(skin::EventKind::Click);
}

// The labels that follow `first` in the layout and click as it does: the rest of a name the
// layout breaks over two lines (an author's name and patronymic).
std::vector<const skin::Control*> continuationsOf(const skin::Control& first) {
  std::vector<const skin::Control*> found;
  const auto& controls = first.form().controls();
  auto at = std::find_if(controls.begin(), controls.end(), [&](const auto& c) { return c.get() == &first; });
  if (at == controls.end()) return found;
  for (++at; at != controls.end() && sameClick(first, **at); ++at) found.push_back(at->get());
  return found;
}

}  // namespace

bool continuesPreviousLabel(const skin::Control& control) {
  const auto& controls = control.form().controls();
  for (std::size_t i = 1; i < controls.size(); ++i)
    if (controls[i].get() == &control) return sameClick(*controls[i - 1], control);
  return false;
}

ControlAccessible::ControlAccessible(SurfaceWidget& surface, skin::Control& control)
    : surface_(surface), control_(control) {}

QWindow* ControlAccessible::window() const { return surface_.window()->windowHandle(); }

QAccessibleInterface* ControlAccessible::parent() const { return QAccessible::queryAccessibleInterface(&surface_); }

const skin::Control* ControlAccessible::foldedPanel() const {
  if (control_.folds().empty()) return nullptr;
  for (const auto& control : control_.form().controls())
    if (control->name() == control_.folds()) return control.get();
  return nullptr;
}

bool ControlAccessible::clickable() const { return control_.handles(skin::EventKind::Click); }

QString ControlAccessible::text(QAccessible::Text kind) const {
  if (kind != QAccessible::Name) return {};
  if (clickable() && !control_.spokenName().empty()) return QString::fromStdString(control_.spokenName());
  if (clickable() && !control_.hint().empty()) return QString::fromStdString(control_.hint());
  QString name = QString::fromStdString(control_.caption());
  if (clickable())
    for (const skin::Control* rest : continuationsOf(control_)) name += u' ' + QString::fromStdString(rest->caption());
  return name;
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
  if (const skin::Control* panel = foldedPanel()) {
    state.expandable = true;
    state.expanded = panel->visible();
  }
  return state;
}

void* ControlAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ActionInterface && clickable()) return static_cast<QAccessibleActionInterface*>(this);
  if (type == QAccessible::TextInterface && !clickable()) return static_cast<QAccessibleTextInterface*>(this);
  return nullptr;
}

QString ControlAccessible::text(int startOffset, int endOffset) const {
  const QString all = text(QAccessible::Name);
  const int start = std::clamp(startOffset, 0, static_cast<int>(all.size()));
  const int end = endOffset < 0 ? static_cast<int>(all.size()) : std::clamp(endOffset, start, static_cast<int>(all.size()));
  return all.mid(start, end - start);
}

int ControlAccessible::characterCount() const { return static_cast<int>(text(QAccessible::Name).size()); }

QString ControlAccessible::attributes(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = characterCount();
  return {};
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
