#include "platform/html/CourseBrowser.h"

#include <QCoreApplication>
#include <QWebEngineSettings>
#include <cstdlib>
#include <unistd.h>

#include "platform/html/WebEngineHtmlView.h"

namespace platform {

void CourseBrowser::prepare() {
  CourseSchemeHandler::registerScheme();
  if (geteuid() == 0 && !std::getenv("QTWEBENGINE_DISABLE_SANDBOX")) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // Headings, links and pictures' alternative texts of the pages reach a screen reader.
  if (!std::getenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY")) setenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1", 1);
}

CourseBrowser::CourseBrowser(const std::string& contentRoot)
    : profile_(std::make_unique<QWebEngineProfile>()),
      scheme_(std::make_unique<CourseSchemeHandler>(QString::fromStdString(contentRoot))) {
  profile_->installUrlSchemeHandler(CourseSchemeHandler::schemeName(), scheme_.get());
  profile_->settings()->setDefaultTextEncoding(QStringLiteral("windows-1251"));
  profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
}

CourseBrowser::~CourseBrowser() = default;

WindowedControlFactory CourseBrowser::viewFactory() {
  return [this](skin::Control& control, QWidget* parent) -> QWidget* {
    return new WebEngineHtmlView(control, *profile_, parent);  // owned by its Qt parent
  };
}

}  // namespace platform
