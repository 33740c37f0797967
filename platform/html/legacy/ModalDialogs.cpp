#include "platform/html/legacy/ModalDialogs.h"

#include <QBuffer>
#include <QMessageBox>
#include <QPointer>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>

#include "platform/html/AsideQuestion.h"
#include "platform/html/CourseAddress.h"
#include "platform/html/CourseBrowser.h"
#include "platform/html/CourseView.h"
#include "platform/html/legacy/CourseFileLinks.h"
#include "platform/html/legacy/ModalDialog.h"

namespace platform {

namespace {

// Arguments are data of a page: a quarter of a megabyte is more than any dialog needs.
constexpr qsizetype largestArguments = 256 * 1024;

void answer(QWebEngineUrlRequestJob& job, const QByteArray& json) {
  auto* body = new QBuffer(&job);  // owned by the job, which outlives the reply
  body->setData(json);
  job.reply("application/json", body);
}

}  // namespace

void ModalDialogs::requestStarted(QWebEngineUrlRequestJob& job) {
  const QUrlQuery query(job.requestUrl());
  const QUrl page(query.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded));
  const QString arguments = query.queryItemValue(QStringLiteral("arguments"), QUrl::FullyDecoded);
  CourseView* opener = browser_.view(job.requestHeaders().value(shellRequestViewHeader()).toInt());
  const bool showable = kindOf(page) == AddressKind::Course && courseFileKindOf(page) == CourseFileKind::Page;
  if (shellRequestOf(job.requestUrl()) != QLatin1String("modal-dialog") || !opener || !showable ||
      arguments.size() > largestArguments || open_ >= mostOpen) {
    answer(job, "{}");
    return;
  }
  const DialogRequest request{page, arguments, query.queryItemValue(QStringLiteral("features"), QUrl::FullyDecoded)};
  switch (opener->windowFlood().asked(WindowFlood::Clock::now())) {
    case WindowFlood::Verdict::Open:
      open(job, *opener, request);
      break;
    case WindowFlood::Verdict::Ask:
      askStudent(job, *opener, request);
      break;
    case WindowFlood::Verdict::Refuse:
      answer(job, "{}");
      break;
    case WindowFlood::Verdict::Stop:
      answer(job, "{}");
      opener->stopForWindows();
      break;
  }
}

void ModalDialogs::open(QWebEngineUrlRequestJob& job, CourseView& opener, const DialogRequest& request) {
  ++open_;
  QPointer<QWebEngineUrlRequestJob> waiting(&job);
  auto* dialog = new ModalDialog(browser_, opener, DialogFeatures::parse(request.features), request.arguments,
                                 [this, waiting](const QByteArray& returnJson) {
                                   --open_;
                                   if (waiting) answer(*waiting, returnJson);
                                 });  // frees itself when closed
  // A page that stops waiting (its renderer ended) has its dialog closed.
  QObject::connect(&job, &QObject::destroyed, dialog, [dialog] { dialog->reject(); });
  dialog->view().open(request.page);
  dialog->show();
}

// The page has opened one dialog after another: it waits while the student decides whether it
// may go on. The question blocks no window, so the student can also leave the page.
void ModalDialogs::askStudent(QWebEngineUrlRequestJob& job, CourseView& opener, const DialogRequest& request) {
  QPointer<QWebEngineUrlRequestJob> waiting(&job);
  QPointer<CourseView> view(&opener);
  QMessageBox* question = askAside(
      opener, QStringLiteral("Окна страницы"), QStringLiteral("Страница открывает одно окно за другим."),
      QStringLiteral("Запретить этой странице открывать окна"), QStringLiteral("Разрешить"),
      [this, waiting, view, request](bool allowed) {
        // A page that no longer waits (left, or its renderer ended) is not the one asked about.
        if (!waiting || !view) return;
        if (!allowed) {
          view->windowFlood().forbidden();
          answer(*waiting, "{}");
          return;
        }
        view->windowFlood().allowed();
        open(*waiting, *view, request);
      });
  QObject::connect(&job, &QObject::destroyed, question, [question] { question->close(); });
}

}  // namespace platform
