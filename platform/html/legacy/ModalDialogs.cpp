#include "platform/html/legacy/ModalDialogs.h"

#include <QBuffer>
#include <QPointer>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>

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
  ++open_;
  QPointer<QWebEngineUrlRequestJob> waiting(&job);
  auto* dialog = new ModalDialog(browser_, *opener, DialogFeatures::parse(query.queryItemValue(
                                                        QStringLiteral("features"), QUrl::FullyDecoded)),
                                 arguments, [this, waiting](const QByteArray& returnJson) {
                                   --open_;
                                   if (waiting) answer(*waiting, returnJson);
                                 });  // frees itself when closed
  // A page that stops waiting (its renderer ended) has its dialog closed.
  QObject::connect(&job, &QObject::destroyed, dialog, [dialog] { dialog->reject(); });
  dialog->view().open(page);
  dialog->show();
}

}  // namespace platform
