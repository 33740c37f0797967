#include "platform/html/CourseBrowser.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QQuickWindow>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>
#include <cstdlib>

#include "platform/html/CourseAddress.h"
#include "platform/html/EngineStartup.h"
#include "platform/html/PageLimits.h"
#include "platform/html/ReadingStart.h"
#include "platform/html/RendererMemoryWatch.h"
#include "platform/html/ScormInterface.h"
#include "platform/html/WebEngineHtmlView.h"
#include "platform/html/legacy/CourseDataFiles.h"
#include "platform/html/legacy/LegacyPageScript.h"
#include "platform/html/legacy/ModalDialogs.h"
#include "platform/html/legacy/PopupWindows.h"

namespace platform {

void CourseBrowser::prepare() {
  CourseSchemeHandler::registerScheme();
  prepareEngineStartup();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // The lesson pages are text and pictures: composed in software they look the same, and the
  // view shows its first page sooner (some 50 ms where GL itself runs in software) with less
  // memory, as the engine sets up no graphics context. A backend the user names in
  // QT_QUICK_BACKEND wins ("rhi" for the graphics card).
  if (!std::getenv("QT_QUICK_BACKEND")) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  // Headings, links and pictures' alternative texts of the pages reach a screen reader.
  if (!std::getenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY")) setenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1", 1);
}


// Making the profile starts the engine, which writes to the process's environment as it
// starts. So it is made here, before any window: the worker that decodes a window's pictures
// meanwhile reads that environment (the JPEG library looks up its memory limit there), and a
// write beside a read can crash the shell.
CourseBrowser::CourseBrowser(const std::string& contentRoot, skin::Desktop& desktop)
    : desktop_(desktop),
      contentRoot_(QString::fromStdString(contentRoot)),
      links_(desktop),
      scheme_(std::make_unique<CourseSchemeHandler>(contentRoot_)),
      profile_(std::make_unique<QWebEngineProfile>()),
      modalDialogs_(std::make_unique<ModalDialogs>(*this)),
      popups_(std::make_unique<PopupWindows>(*this)),
      cookies_(CourseCookies::fileFor(contentRoot_)),
      userData_(CourseUserData::fileFor(contentRoot_)),
      renderersCapped_(capRendererMemory()) {
  tellRootOfTheSandbox();
  scheme_->onShellRequest([this](QWebEngineUrlRequestJob& job) {
    const QString request = shellRequestOf(job.requestUrl());
    const auto handler = pageRequests_.find(request);
    if (request == QLatin1String("cookie")) cookies_.answer(job);
    else if (request == QLatin1String("userdata")) userData_.answer(job);
    else if (request == QLatin1String("media-lifeline")) lifelines_.hold(job);
    else if (request == QLatin1String("legacy-part")) answerLegacyPart(job);
    else if (handler != pageRequests_.end()) answerPageRequest(job, handler->second);
    else modalDialogs_->requestStarted(job);
  });
  profile_->installUrlSchemeHandler(CourseSchemeHandler::schemeName(), scheme_.get());
  // No frame of a course page has real-time connections; pages of the disc's era find the old
  // embedded browser's interfaces in every frame.
  profile_->scripts()->insert(pageLimitsScript());
  profile_->scripts()->insert(legacyPageScript());
  // Course pages report a test's answers through the interface of learning-management systems.
  profile_->scripts()->insert(scormInterfaceScript());
  // A page the student arrives at is named at once to a screen reader, and read with the keys
  // of a reader's browse mode.
  profile_->scripts()->insert(readingStartScript());
  profile_->scripts()->insert(readingKeysScript());
  profile_->setUrlRequestInterceptor(&requestFilter_);
  setPageRules(*profile_);
}

CourseBrowser::~CourseBrowser() = default;

// A page's first need of the old interfaces, or of its VBScript's translation.
void CourseBrowser::answerLegacyPart(QWebEngineUrlRequestJob& job) {
  const QString part = legacyPart(QUrlQuery(job.requestUrl()).queryItemValue(QStringLiteral("name")));
  if (part.isEmpty()) job.fail(QWebEngineUrlRequestJob::UrlNotFound);
  else replyText(job, "application/javascript; charset=utf-8", part);
}

void CourseBrowser::answerPageRequest(QWebEngineUrlRequestJob& job, const PageRequestHandler& handler) {
  std::map<std::string, std::string> fields;
  for (const auto& [name, value] : QUrlQuery(job.requestUrl()).queryItems(QUrl::FullyDecoded)) {
    fields[name.toStdString()] = value.toStdString();
  }
  handler(fields, [held = QPointer<QWebEngineUrlRequestJob>(&job)](const std::string& json) {
    if (!held) return;
    auto* body = new QBuffer(held.data());  // owned by the job, which outlives the reply
    body->setData(QByteArray::fromStdString(json));
    held->reply("application/json; charset=utf-8", body);
  });
}

WindowedControlFactory CourseBrowser::viewFactory() {
  return [this](skin::Control& control, QWidget* parent) -> QWidget* {
    return new WebEngineHtmlView(control, *this, parent);  // owned by its Qt parent
  };
}

int CourseBrowser::registerView(CourseView& view) {
  views_[++lastViewNumber_] = &view;
  return lastViewNumber_;
}

CourseView* CourseBrowser::view(int number) const {
  const auto found = views_.find(number);
  return found == views_.end() ? nullptr : found->second.data();
}

}  // namespace platform
