#include "platform/html/StoppedPageNotice.h"

#include <QEvent>

namespace platform {

namespace {

QString noticeText(bool endedForMemory) {
  const QString cause = endedForMemory ? QStringLiteral("Страница заняла слишком много памяти, и её пришлось остановить.")
                                       : QStringLiteral("Страница завершилась с ошибкой.");
  return QStringLiteral(
             "<h3>Страница остановлена</h3><p>%1</p>"
             "<p>Выберите другую страницу или <a href=\"reload\">загрузите эту страницу снова</a>.</p>")
      .arg(cause);
}

}  // namespace

StoppedPageNotice::StoppedPageNotice(QWidget& view, std::function<void()> reload) : QLabel(&view), view_(view) {
  setAlignment(Qt::AlignCenter);
  setWordWrap(true);
  setTextFormat(Qt::RichText);
  setAutoFillBackground(true);
  setStyleSheet(QStringLiteral("background:#ffffff;color:#000000;padding:24px;font-family:'MS Sans Serif',sans-serif"));
  connect(this, &QLabel::linkActivated, this, [reload = std::move(reload)](const QString&) { reload(); });
  view_.installEventFilter(this);
  hide();
}

void StoppedPageNotice::showFor(bool endedForMemory) {
  setText(noticeText(endedForMemory));
  setGeometry(view_.rect());
  show();
  raise();
}

bool StoppedPageNotice::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &view_ && event->type() == QEvent::Resize) setGeometry(view_.rect());
  return QLabel::eventFilter(watched, event);
}

}  // namespace platform
