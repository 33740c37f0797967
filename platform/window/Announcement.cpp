#include "platform/window/Announcement.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <vector>

namespace platform {

namespace {

// The window's notification: named by the text announced last, a child of the window that
// the window does not list, as it is never seen.
class Notification : public QAccessibleInterface {
 public:
  explicit Notification(QWidget& window) : window_(&window) {}

  void say(const QString& text) { text_ = text; }
  bool belongsTo(const QWidget& window) const { return window_ == &window; }

  bool isValid() const override { return !window_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(window_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text kind) const override { return kind == QAccessible::Name ? text_ : QString(); }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }

 private:
  QPointer<QWidget> window_;
  QString text_;
};

Notification* notificationOf(QWidget& window) {
  static std::vector<QAccessible::Id> ids;  // the interfaces are owned by Qt once registered
  for (QAccessible::Id id : ids) {
    auto* known = static_cast<Notification*>(QAccessible::accessibleInterface(id));
    if (known && known->belongsTo(window)) return known;
  }
  auto* made = new Notification(window);
  ids.push_back(QAccessible::registerAccessibleInterface(made));
  return made;
}

}  // namespace

void announce(QWidget& window, const QString& text) {
  if (!QAccessible::isActive() || text.isEmpty()) return;
  Notification* notification = notificationOf(*window.window());
  notification->say(text);
  QAccessibleEvent shown(notification, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace platform
