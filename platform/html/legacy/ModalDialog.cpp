#include "platform/html/legacy/ModalDialog.h"

#include <QJsonDocument>
#include <QScreen>
#include <QVBoxLayout>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "platform/html/CourseView.h"
#include "platform/html/WindowKeys.h"
#include "platform/window/WindowPlacement.h"

namespace platform {

namespace {

// How long a dialog's page has to give its return value once the dialog closes.
constexpr int returnValueWaitMs = 1000;

// What a dialog leaves free on each side of the screen's free part, in pixels.
constexpr int freeMargin = 64;

const QByteArray noValue("{}");

// What the dialog's page sees besides the old interfaces: its arguments, and a close of its
// own window that the shell hears. The arguments are data: they are read back and written
// anew as JSON, so that nothing but a value reaches the page.
QWebEngineScript dialogScript(const QString& argumentsJson) {
  QJsonDocument arguments = QJsonDocument::fromJson(argumentsJson.toUtf8());
  if (!arguments.isObject()) arguments = QJsonDocument::fromJson(noValue);
  QWebEngineScript script;
  script.setName(QStringLiteral("ulix-modal-dialog"));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(QStringLiteral("(() => { const given = %1; const log = console.log.bind(console);"
                                      " window.dialogArguments = given.value; window.returnValue = undefined;"
                                      " window.close = () => log('\\x01ulix:{\"dialog\":\"close\"}'); })();")
                           .arg(QString::fromUtf8(arguments.toJson(QJsonDocument::Compact))));
  return script;
}

const QString returnValueScript = QStringLiteral(
    "(() => { try { return JSON.stringify({value: window.returnValue}); } catch (e) { return '{}'; } })()");

}  // namespace

ModalDialog::ModalDialog(CourseBrowser& browser, QWidget& opener, const DialogFeatures& features,
                         const QString& argumentsJson, std::function<void(const QByteArray&)> finished)
    : QDialog(opener.window()), finished_(std::move(finished)) {
  setWindowModality(Qt::WindowModal);
  auto* layout = new QVBoxLayout(this);  // owned by this dialog
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSizeConstraint(QLayout::SetNoConstraint);  // the page's size is the one it asked for
  view_ = new CourseView(browser, this);
  layout->addWidget(view_);
  view_->page()->scripts().insert(dialogScript(argumentsJson));
  connect(view_, &QWebEngineView::titleChanged, this, [this](const QString& title) { setWindowTitle(title); });
  view_->onCloseRequest([this] { accept(); });
  new WindowKeys(*this, [this] { reject(); });  // owned by this dialog
  unanswered_.setSingleShot(true);
  connect(&unanswered_, &QTimer::timeout, this, [this] { finish(noValue); });
  place(opener, features);
}

// A dialog leaves a margin of the screen's free part around it, however large it asks to be,
// so that it never covers the whole screen and the main window's title bar stays in sight.
void ModalDialog::place(QWidget& opener, const DialogFeatures& features) {
  QScreen* screen = opener.screen();
  const QRect available = screen->availableGeometry().marginsRemoved(QMargins(freeMargin, freeMargin, freeMargin, freeMargin));
  const QSize size = features.size.expandedTo(QSize(100, 60)).boundedTo(available.size());
  const QPoint asked = features.place ? screen->geometry().topLeft() + *features.place
                                      : opener.window()->frameGeometry().center() -
                                            QPoint(size.width() / 2, size.height() / 2);
  resize(size);
  move(placeOnScreen(asked - screen->geometry().topLeft(), size, screen->geometry(), available,
                     screen->devicePixelRatio()));
}

// The return value is asked of the page before the dialog goes.
void ModalDialog::done(int result) {
  if (closing_) return;
  closing_ = true;
  setResult(result);
  hide();
  unanswered_.start(returnValueWaitMs);
  QPointer<ModalDialog> self(this);
  view_->page()->runJavaScript(returnValueScript, QWebEngineScript::MainWorld, [self](const QVariant& value) {
    if (self) self->finish(value.toString().toUtf8());
  });
}

void ModalDialog::finish(const QByteArray& returnJson) {
  unanswered_.stop();
  if (auto finished = std::exchange(finished_, nullptr)) finished(returnJson);
  QDialog::done(result());
  deleteLater();
}

}  // namespace platform
