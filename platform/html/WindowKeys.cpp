#include "platform/html/WindowKeys.h"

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

WindowKeys::WindowKeys(QWidget& window, std::function<void()> escape)
    : QObject(&window), window_(window), escape_(std::move(escape)) {
  qApp->installEventFilter(this);
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  if (static_cast<QWidget*>(watched)->window() != &window_) return false;
  const auto& key = static_cast<QKeyEvent&>(*event);
  if (key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier && escape_) {
    escape_();
    return true;
  }
  if (key.key() == Qt::Key_Q && key.modifiers() == Qt::ControlModifier) {
    QWidget* main = mainWindowOf(window_);
    if (main != &window_) main->close();
    return true;
  }
  return false;
}

}  // namespace platform
