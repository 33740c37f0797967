#pragma once

#include <QWidget>

namespace platform {

class CourseBrowser;
class CourseView;

// A small window of its own for a page that a course page opened with a size (a glossary
// popup, a modeless dialog): framed by the desktop, transient for the window of the page that
// opened it, of the size asked for and placed whole on the screen. Its page lives under the
// rules of every course view. It closes on Escape and when its page closes itself, and
// frees itself then.
class PopupWindow : public QWidget {
 public:
  // `requested` is the size asked for, at the place asked for on the screen (a place of 0, 0
  // being none: the popup is then centred on its opener's window).
  PopupWindow(CourseBrowser& browser, QWidget& opener, const QRect& requested);

  CourseView& view() const { return *view_; }

 private:
  void place(QWidget& opener, const QRect& requested);

  CourseView* view_;  // owned by this window as its Qt child
};

}  // namespace platform
