#include "platform/html/legacy/PageClip.h"

#include <cmath>

#include "platform/html/CourseBrowser.h"
#include "platform/html/CourseView.h"
#include "platform/html/legacy/ClipOverlay.h"

namespace platform {

using page_player::FrameMemory;
using page_player::Message;

PageClip::PageClip(CourseView& view, const MediaElement& element, const QString& clipFile)
    : view_(view), element_(element), player_(view.browser().pagePlayerProgram(), clipFile) {
  player_.onEvent([this](const Message& event) { handle(event); });
  player_.onGone([this] {
    if (onFailed_) onFailed_(QString());
  });
  player_.send({"loops", {element.runs}, {}});
}

PageClip::~PageClip() { delete overlay_.data(); }

void PageClip::handle(const Message& event) {
  if (event.name == "opened") {
    opened(event.numbers[0] != 0, QSize(int(event.numbers[1]), int(event.numbers[2])));
  } else if (event.name == "picture") {
    showPicture(event);
  } else if (event.name == "state") {
    state_.mode = QString::fromStdString(event.text);
    if (overlay_) overlay_->showPlaying(state_.mode == QLatin1String("playing"));
    if (onState_) onState_(state_);
  } else if (event.name == "failed") {
    if (onFailed_) onFailed_(QString::fromStdString(event.text));
  }
}

// The box shows the picture, or the controls of a sound; a sound without a box is only heard.
void PageClip::opened(bool hasPicture, QSize naturalSize) {
  opened_ = true;
  state_.naturalSize = naturalSize.boundedTo(QSize(FrameMemory::largestSide, FrameMemory::largestSide));
  if (element_.hasBox && (hasPicture || element_.controls)) {
    overlay_ = new ClipOverlay(view_, element_.controls);  // owned by the view
    overlay_->onPlayPause([this] {
      if (state_.mode == QLatin1String("stopped")) play();
      else pauseOrResume();
    });
    overlay_->onStop([this] { stop(); });
  }
  updateOverlay();
  if (element_.autoStart) play();
  if (onState_) onState_(state_);
}

void PageClip::raiseOverlay() {
  if (overlay_) overlay_->raise();
}

void PageClip::place(const ElementPlace& place) {
  element_.place = place;
  updateOverlay();
}

// CSS pixels of the page are the view's pixels times its zoom.
QRect PageClip::widgetRect(const QRectF& cssRect) const {
  const double zoom = view_.zoomFactor();
  const QPointF topLeft = cssRect.topLeft() * zoom, bottomRight = cssRect.bottomRight() * zoom;
  return QRect(QPoint(int(std::lround(topLeft.x())), int(std::lround(topLeft.y()))),
               QPoint(int(std::lround(bottomRight.x())) - 1, int(std::lround(bottomRight.y())) - 1));
}

// The player makes pictures for the area as the screen shows it, up to the largest a frame
// slot holds; an area that cannot be seen gets none.
void PageClip::updateOverlay() {
  QSize area(0, 0);
  if (overlay_) {
    const QRect box = widgetRect(element_.place.box);
    const QRect visible = widgetRect(element_.place.clip).intersected(box).intersected(view_.rect());
    const bool seen = element_.place.visible && !visible.isEmpty();
    if (seen) {
      overlay_->setGeometry(box);
      overlay_->clipTo(visible.translated(-box.topLeft()));
      overlay_->raise();
      area = (QSizeF(overlay_->pictureArea().size()) * overlay_->devicePixelRatioF()).toSize();
      area = area.boundedTo(QSize(FrameMemory::largestSide, FrameMemory::largestSide));
    }
    overlay_->setVisible(seen);
  }
  if (opened_ && area != sentArea_) {
    sentArea_ = area;
    player_.send({"area", {area.width(), area.height()}, {}});
  }
}

void PageClip::showPicture(const Message& event) {
  const long long slot = event.numbers[0], width = event.numbers[1], height = event.numbers[2], stride = event.numbers[3];
  if (slot < 0 || slot >= FrameMemory::slotCount || !FrameMemory::fits(width, height, stride)) return;
  if (overlay_) {
    overlay_->showPicture(QImage(player_.frames().slot(int(slot)), int(width), int(height), int(stride),
                                 QImage::Format_RGB32));
  }
  // The slot shown before is free again; one not shown at all is, at once.
  const int released = overlay_ ? std::exchange(shownSlot_, int(slot)) : int(slot);
  if (released >= 0) player_.send({"release", {released}, {}});
}

}  // namespace platform
