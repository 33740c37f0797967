#include "platform/html/legacy/EscapeKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace platform {

EscapeKey::EscapeKey(QWidget& window, std::function<void()> close)
    : QObject(&window), window_(window), close_(std::move(close)) {
  qApp->installEventFilter(this);
}

bool EscapeKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  const auto& key = static_cast<QKeyEvent&>(*event);
  if (key.key() != Qt::Key_Escape || key.modifiers() != Qt::NoModifier) return false;
  if (static_cast<QWidget*>(watched)->window() != &window_) return false;
  close_();
  return true;
}

}  // namespace platform
