#include "platform/html/QuitKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace platform {

namespace {

// The window at the root of the owners of a page's window: the main window.
QWidget* mainWindowOf(QWidget& window) {
  QWidget* main = &window;
  while (main->parentWidget() != nullptr) main = main->parentWidget()->window();
  return main;
}

}  // namespace

QuitKey::QuitKey(QWidget& window) : QObject(&window), window_(window) { qApp->installEventFilter(this); }

bool QuitKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  const auto& key = static_cast<QKeyEvent&>(*event);
  if (key.key() != Qt::Key_Q || key.modifiers() != Qt::ControlModifier) return false;
  if (static_cast<QWidget*>(watched)->window() != &window_) return false;
  QWidget* main = mainWindowOf(window_);
  if (main != &window_) main->close();
  return true;
}

}  // namespace platform
