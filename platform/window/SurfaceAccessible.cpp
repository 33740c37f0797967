#include "platform/window/SurfaceAccessible.h"

#include <algorithm>

#include "platform/window/ControlAccessible.h"

namespace platform {

namespace {

// A surface declares no class of its own to Qt, so Qt names it a plain QWidget; only those
// are looked at more closely.
QAccessibleInterface* surfaceFactory(const QString& className, QObject* object) {
  if (className != QLatin1String("QWidget") || !object || !object->isWidgetType()) return nullptr;
  if (auto* surface = dynamic_cast<SurfaceWidget*>(static_cast<QWidget*>(object))) return new SurfaceAccessible(*surface);
  return nullptr;
}

// The surface a control is drawn on, found from the window's surface.
SurfaceWidget* surfaceOf(SurfaceWidget& window, const skin::Control& control) {
  if (!control.parent()) return &window;
  for (auto* panel : window.findChildren<SurfaceWidget*>())
    if (panel->surface() == control.parent()) return panel;
  return nullptr;
}

QAccessibleInterface* interfaceOf(SurfaceWidget& window, skin::Control& control) {
  SurfaceWidget* surface = surfaceOf(window, control);
  if (!surface) return nullptr;
  auto* accessible = dynamic_cast<SurfaceAccessible*>(QAccessible::queryAccessibleInterface(surface));
  return accessible ? accessible->interfaceFor(control) : nullptr;
}

}  // namespace

SurfaceAccessible::SurfaceAccessible(SurfaceWidget& surface)
    : QAccessibleWidget(&surface, surface.surface() ? QAccessible::Pane : QAccessible::Window), surface_(surface) {}

void SurfaceAccessible::installFactory() { QAccessible::installFactory(surfaceFactory); }

QAccessibleInterface* SurfaceAccessible::interfaceFor(skin::Control& control) const {
  if (const auto found = ids_.find(&control); found != ids_.end()) return QAccessible::accessibleInterface(found->second);
  auto* accessible = new ControlAccessible(surface_, control);  // owned by Qt once registered
  ids_[&control] = QAccessible::registerAccessibleInterface(accessible);
  return accessible;
}

// The buttons and labels a student can see on this surface, in layout order.
std::vector<QAccessibleInterface*> SurfaceAccessible::graphicChildren() const {
  std::vector<QAccessibleInterface*> result;
  for (const auto& control : surface_.form().controls()) {
    if (control->windowed() || control->parent() != surface_.surface() || !control->showing()) continue;
    const bool clickable = control->handles(skin::EventKind::Click);
    const bool label = control->kind() == skin::ControlKind::Label;
    if ((clickable || label) && !(clickable && continuesPreviousLabel(*control))) result.push_back(interfaceFor(*control));
  }
  return result;
}

std::vector<QAccessibleInterface*> SurfaceAccessible::children() const {
  std::vector<QAccessibleInterface*> result = graphicChildren();
  for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
    QAccessibleInterface* native = QAccessibleWidget::child(i);
    if (native && !native->state().invisible) result.push_back(native);
  }
  return result;
}

int SurfaceAccessible::childCount() const { return static_cast<int>(children().size()); }

QAccessibleInterface* SurfaceAccessible::child(int index) const {
  const auto all = children();
  return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)] : nullptr;
}

int SurfaceAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const auto all = children();
  const auto found = std::find(all.begin(), all.end(), child);
  return found == all.end() ? -1 : static_cast<int>(found - all.begin());
}

QAccessibleInterface* SurfaceAccessible::focusChild() const {
  skin::Control* focused = surface_.form().focus().current();
  if (focused && !focused->windowed() && focused->parent() == surface_.surface()) return interfaceFor(*focused);
  return QAccessibleWidget::focusChild();
}

QAccessible::State SurfaceAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  const skin::Control* focused = surface_.form().focus().current();
  if (focused && !focused->windowed()) state.focused = false;
  return state;
}

void announceFocus(SurfaceWidget& window, skin::Control& control) {
  if (!QAccessible::isActive()) return;
  if (QAccessibleInterface* accessible = interfaceOf(window, control)) {
    QAccessibleEvent event(accessible, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
  }
}

void announceExpansion(SurfaceWidget& window, skin::Control& strip) {
  if (!QAccessible::isActive()) return;
  if (QAccessibleInterface* accessible = interfaceOf(window, strip)) {
    QAccessible::State changed;
    changed.expanded = true;
    QAccessibleStateChangeEvent event(accessible, changed);
    QAccessible::updateAccessibility(&event);
  }
}

void announceCaption(SurfaceWidget& window, skin::Control& control) {
  if (!QAccessible::isActive()) return;
  if (QAccessibleInterface* accessible = interfaceOf(window, control)) {
    QAccessibleEvent event(accessible, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

}  // namespace platform
