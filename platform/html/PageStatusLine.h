#pragma once

#include <QObject>
#include <string>

namespace skin {
class Control;
}

namespace platform {

class CourseView;

// The part of a window's status line that belongs to the page its view shows: what the page's
// script writes to window.status (or else window.defaultStatus) shows while the pointer is
// over the page, in place of the hint of the button the pointer last passed (a page that
// writes nothing leaves the hint, as only the window's background clears it); the view's
// notices show there too, and those of a page go with it when another page starts.
class PageStatusLine : public QObject {
 public:
  PageStatusLine(CourseView& view, skin::Control& statusLine);

  void pageWrote(const std::string& text);
  void notice(const std::string& text);

 private:
  void pageLeft();
  void pointerEntered();
  bool pointerOverPage() const;

  CourseView& view_;
  skin::Control& statusLine_;
  std::string pageText_;
};

}  // namespace platform
