#pragma once

#include <QWebEngineProfile>
#include <memory>

#include "platform/html/CourseRequestFilter.h"
#include "platform/html/CourseScheme.h"
#include "platform/html/LinkPolicy.h"
#include "platform/window/WindowedControlFactory.h"
#include "skin/Desktop.h"

namespace platform {

// What the shell's HTML views share: an off-the-record engine profile (nothing the pages do
// is kept between runs) that reads the course through the course scheme and lets the pages
// reach nothing else, and the policy for links that leave the course. Make it after the
// QApplication and before any window, and keep it until every view is gone; the engine
// starts with it.
class CourseBrowser {
 public:
  CourseBrowser(const std::string& contentRoot, skin::Desktop& desktop);
  ~CourseBrowser();

  // Makes an HTML view for a control of kind html.
  WindowedControlFactory viewFactory();

  // The shell's handler of the actions course pages may ask for by a link
  // (ulix://shell/watch-video); such a link starts nothing else and loads nothing.
  void onShellAction(LinkPolicy::ActionHandler handler) { links_.onShellAction(std::move(handler)); }

  // Before the QApplication: registers the course scheme and sets up how the engine starts.
  static void prepare();

 private:
  // Declared before the profile, which uses them until it is gone.
  LinkPolicy links_;
  CourseRequestFilter requestFilter_;
  std::unique_ptr<CourseSchemeHandler> scheme_;
  std::unique_ptr<QWebEngineProfile> profile_;
};

}  // namespace platform
