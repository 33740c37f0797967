#include "platform/html/StoppedPageNotice.h"

#include <QEvent>

namespace platform {

namespace {

QString causeText(StoppedPageNotice::Cause cause) {
  switch (cause) {
    case StoppedPageNotice::Cause::Memory:
      return QStringLiteral("Страница заняла слишком много памяти, и её пришлось остановить.");
    case StoppedPageNotice::Cause::Windows:
      return QStringLiteral("Страница без конца открывала окна, и её пришлось остановить.");
    case StoppedPageNotice::Cause::Crashed:
      break;
  }
  return QStringLiteral("Страница завершилась с ошибкой.");
}

QString noticeText(StoppedPageNotice::Cause cause) {
  return QStringLiteral(
             "<h3>Страница остановлена</h3><p>%1</p>"
             "<p>Выберите другую страницу или <a href=\"reload\">загрузите эту страницу снова</a>.</p>")
      .arg(causeText(cause));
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

void StoppedPageNotice::showFor(Cause cause) {
  setText(noticeText(cause));
  setGeometry(view_.rect());
  show();
  raise();
}

bool StoppedPageNotice::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &view_ && event->type() == QEvent::Resize) setGeometry(view_.rect());
  return QLabel::eventFilter(watched, event);
}

}  // namespace platform
