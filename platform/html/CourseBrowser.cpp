#include "platform/html/CourseBrowser.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QWebEngineSettings>
#include <cstdlib>

#include "platform/html/EngineStartup.h"
#include "platform/html/WebEngineHtmlView.h"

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

namespace {

// What a course page may do: read its own course and nothing on the machine or the network.
// The settings belong to the profile, out of the pages' reach.
void restrictPages(QWebEngineSettings& settings) {
  settings.setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings.setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  settings.setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
  settings.setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  settings.setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
  settings.setAttribute(QWebEngineSettings::PluginsEnabled, false);
  settings.setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
  settings.setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
  settings.setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
  settings.setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
  settings.setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
  // Addresses of other programs (mailto:, ssh:) reach the link policy only from a click.
  settings.setUnknownUrlSchemePolicy(QWebEngineSettings::AllowUnknownUrlSchemesFromUserInteraction);
}

}  // namespace

// Making the profile starts the engine, which writes to the process's environment as it
// starts. So it is made here, before any window: the worker that decodes a window's pictures
// meanwhile reads that environment (the JPEG library looks up its memory limit there), and a
// write beside a read can crash the shell.
CourseBrowser::CourseBrowser(const std::string& contentRoot, skin::Desktop& desktop)
    : links_(desktop),
      scheme_(std::make_unique<CourseSchemeHandler>(QString::fromStdString(contentRoot))),
      profile_(std::make_unique<QWebEngineProfile>()) {
  profile_->installUrlSchemeHandler(CourseSchemeHandler::schemeName(), scheme_.get());
  profile_->setUrlRequestInterceptor(&requestFilter_);
  profile_->settings()->setDefaultTextEncoding(QStringLiteral("windows-1251"));
  restrictPages(*profile_->settings());
  profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
}

CourseBrowser::~CourseBrowser() = default;

WindowedControlFactory CourseBrowser::viewFactory() {
  return [this](skin::Control& control, QWidget* parent) -> QWidget* {
    return new WebEngineHtmlView(control, *profile_, links_, parent);  // owned by its Qt parent
  };
}

}  // namespace platform
