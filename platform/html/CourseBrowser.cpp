#include "platform/html/CourseBrowser.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <cstdlib>

#include "platform/html/EngineStartup.h"
#include "platform/html/PageLimits.h"
#include "platform/html/WebEngineHtmlView.h"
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
  // No part of the engine that speaks to the graphics driver: course pages draw in 2D, in software.
  settings.setAttribute(QWebEngineSettings::WebGLEnabled, false);
  settings.setAttribute(QWebEngineSettings::Accelerated2dCanvasEnabled, false);
  settings.setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
  settings.setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
  settings.setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
  settings.setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
  // Sound and clips of a course page start without a click, as they did on the disc; no
  // other page is ever shown.
  settings.setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
  // Addresses of other programs (mailto:, ssh:) reach the link policy only from a click.
  settings.setUnknownUrlSchemePolicy(QWebEngineSettings::AllowUnknownUrlSchemesFromUserInteraction);
}

}  // namespace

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
      popups_(std::make_unique<PopupWindows>(*this)) {
  tellRootOfTheSandbox();
  scheme_->onShellRequest([this](QWebEngineUrlRequestJob& job) { modalDialogs_->requestStarted(job); });
  profile_->installUrlSchemeHandler(CourseSchemeHandler::schemeName(), scheme_.get());
  // No frame of a course page has real-time connections; pages of the disc's era find the old
  // embedded browser's interfaces in every frame.
  profile_->scripts()->insert(pageLimitsScript());
  profile_->scripts()->insert(legacyPageScript());
  profile_->setUrlRequestInterceptor(&requestFilter_);
  profile_->settings()->setDefaultTextEncoding(QStringLiteral("windows-1251"));
  restrictPages(*profile_->settings());
  profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
}

CourseBrowser::~CourseBrowser() = default;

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
