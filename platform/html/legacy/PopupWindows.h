#pragma once

#include <QList>
#include <QPointer>

class QWebEngineNewWindowRequest;

namespace platform {

class CourseBrowser;
class CoursePage;
class PopupWindow;

// Whether a window a page asks for is a popup: one it gives a size of its own
// (window.open(url, name, "width=320,height=240"), showModelessDialog).
bool wantsPopup(const QWebEngineNewWindowRequest& request);

// The popups of the course's pages. A few may be open at once; a page that asks for more
// is told no, so that no page can open a storm of windows.
class PopupWindows {
 public:
  static constexpr int mostAtOnce = 3;

  explicit PopupWindows(CourseBrowser& browser) : browser_(browser) {}
  ~PopupWindows();  // closes the popups still open

  void open(CoursePage& opener, QWebEngineNewWindowRequest& request);

 private:
  CourseBrowser& browser_;
  QList<QPointer<PopupWindow>> open_;
};

}  // namespace platform
