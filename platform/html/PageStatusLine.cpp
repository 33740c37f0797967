#include "platform/html/PageStatusLine.h"

#include <QCursor>

#include "platform/html/CourseView.h"
#include "skin/Control.h"

namespace platform {

PageStatusLine::PageStatusLine(CourseView& view, skin::Control& statusLine)
    : QObject(&view), view_(view), statusLine_(statusLine) {
  connect(view_.page(), &QWebEnginePage::loadStarted, this, [this] { pageLeft(); });
  view_.onPointerEntered([this] { pointerEntered(); });
}

// A page that empties its text takes away only its own.
void PageStatusLine::pageWrote(const std::string& text) {
  const bool ownShown = !pageText_.empty() && statusLine_.caption() == pageText_;
  pageText_ = text;
  if (!pointerOverPage()) return;
  if (!pageText_.empty()) statusLine_.setCaption(pageText_);
  else if (ownShown) statusLine_.setCaption("");
}

void PageStatusLine::notice(const std::string& text) { statusLine_.setCaption(text); }

// What the page wrote and what was said of it go with the page.
void PageStatusLine::pageLeft() {
  const std::string& shown = statusLine_.caption();
  const bool ofThePage = (!pageText_.empty() && shown == pageText_) || view_.noticedOnThisPage(shown);
  pageText_.clear();
  if (ofThePage) statusLine_.setCaption("");
}

bool PageStatusLine::pointerOverPage() const {
  return view_.isVisible() && view_.rect().contains(view_.mapFromGlobal(QCursor::pos()));
}

void PageStatusLine::pointerEntered() {
  if (!pageText_.empty()) statusLine_.setCaption(pageText_);
}

}  // namespace platform
