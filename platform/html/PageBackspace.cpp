#include "platform/html/PageBackspace.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QPointer>

namespace platform {

namespace {

// A frame's own document is not looked into: inside a frame the key stays the page's.
const QString editingScript = QStringLiteral(
    "(function(){var e=document.activeElement;"
    "return !!e&&(e.isContentEditable||/^(INPUT|TEXTAREA|SELECT|IFRAME|FRAME)$/.test(e.tagName));})()");

}  // namespace

PageBackspace::PageBackspace(QWebEngineView& view) : QObject(&view), view_(view) { view_.installEventFilter(this); }

bool PageBackspace::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &view_ && event->type() == QEvent::ChildAdded) {
    if (QObject* child = static_cast<QChildEvent*>(event)->child(); child && child->isWidgetType())
      child->installEventFilter(this);
    return false;
  }
  if (watched == &view_ || event->type() != QEvent::KeyPress) return false;
  const auto& key = static_cast<QKeyEvent&>(*event);
  if (key.key() == Qt::Key_Backspace && key.modifiers() == Qt::NoModifier) passOnUnlessEditing();
  return false;
}

void PageBackspace::passOnUnlessEditing() {
  QPointer<QWidget> window = view_.parentWidget();
  view_.page()->runJavaScript(editingScript, [window](const QVariant& editing) {
    if (!window || editing.toBool()) return;
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(window, &backspace);
  });
}

}  // namespace platform
