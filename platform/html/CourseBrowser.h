#pragma once

#include <QWebEngineProfile>
#include <memory>

#include "platform/html/CourseScheme.h"
#include "platform/window/WindowedControlFactory.h"

namespace platform {

// What the shell's HTML views share: an off-the-record engine profile (nothing the pages do
// is kept between runs) that reads the course through the course scheme. Make it after the
// QApplication and keep it until every view is gone.
class CourseBrowser {
 public:
  explicit CourseBrowser(const std::string& contentRoot);
  ~CourseBrowser();

  // Makes an HTML view for a control of kind html.
  WindowedControlFactory viewFactory();

  // Before the QApplication: registers the course scheme and, for root only, turns off the
  // engine's sandbox, which refuses to run as root.
  static void prepare();

 private:
  std::unique_ptr<QWebEngineProfile> profile_;
  std::unique_ptr<CourseSchemeHandler> scheme_;
};

}  // namespace platform
