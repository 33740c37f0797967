#include "platform/html/legacy/PageClip.h"

#include <QRegion>
#include <cmath>

#include "platform/html/CourseBrowser.h"
#include "platform/html/CourseView.h"

namespace platform {

using page_player::Message;

namespace {

// The player's window takes no more parts than this; a box cut into more shows the largest.
constexpr int mostParts = 16;

// CSS pixels of the page are the view's pixels times its zoom.
QRect viewRect(const QRectF& cssRect, double zoom) {
  const QPoint topLeft(int(std::lround(cssRect.left() * zoom)), int(std::lround(cssRect.top() * zoom)));
  const QPoint bottomRight(int(std::lround(cssRect.right() * zoom)), int(std::lround(cssRect.bottom() * zoom)));
  return QRect(topLeft, bottomRight - QPoint(1, 1));
}

// The parts of `rect` (in the view's pixels) that no widget of its window stacked above the
// view covers, such as a fold-out panel over the lesson.
QRegion uncovered(QWidget& view, const QRect& rect) {
  QRegion region(rect);
  QWidget* window = view.window();
  const QPoint viewOrigin = view.mapTo(window, QPoint(0, 0));
  for (QWidget* widget = &view; widget != window && widget->parentWidget(); widget = widget->parentWidget()) {
    const QObjectList& siblings = widget->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(widget) + 1; i < siblings.size(); ++i) {
      auto* above = qobject_cast<QWidget*>(siblings[i]);
      if (!above || above->isWindow() || !above->isVisible()) continue;
      const QRegion shape = above->mask().isEmpty() ? QRegion(above->rect()) : above->mask();
      region -= shape.translated(above->mapTo(window, QPoint(0, 0)) - viewOrigin);
    }
  }
  return region;
}

// A rectangle in the window's device pixels, edges rounded.
QRect onDevice(const QRect& rect, double ratio) {
  const auto scaled = [ratio](int value) { return int(std::lround(value * ratio)); };
  return QRect(QPoint(scaled(rect.left()), scaled(rect.top())),
               QPoint(scaled(rect.right() + 1) - 1, scaled(rect.bottom() + 1) - 1));
}

}  // namespace

PageClip::PageClip(CourseView& view, const MediaElement& element, const QString& clipFile)
    : view_(view),
      element_(element),
      player_(element.movie ? view.browser().moviePlayerProgram() : view.browser().pagePlayerProgram(), clipFile) {
  player_.onEvent([this](const Message& event) { handle(event); });
  player_.onGone([this] {
    if (onFailed_) onFailed_(QString());
  });
  player_.send({"loops", {element.runs}, {}});
  if (element.movie) player_.send({"autostart", {element.autoStart ? 1 : 0}, {}});
}

void PageClip::handle(const Message& event) {
  if (event.name == "opened") {
    opened(event.numbers[0] != 0, QSize(int(event.numbers[1]), int(event.numbers[2])), event.numbers[3]);
  } else if (event.name == "state") {
    state_.mode = QString::fromStdString(event.text);
  } else if (event.name == "position") {
    // The position follows each state: the page hears both at once.
    state_.positionMs = event.numbers[0];
    if (onState_) onState_(state_);
  } else if (event.name == "windowed") {
    state_.fullScreen = false;
    if (onState_) onState_(state_);
  } else if (event.name == "failed") {
    if (onFailed_) onFailed_(QString::fromStdString(event.text));
  }
}

// The box shows the picture, or the controls of a sound; a sound without a box is only heard.
void PageClip::opened(bool hasPicture, QSize naturalSize, long long durationMs) {
  state_.naturalSize = naturalSize;
  state_.durationMs = durationMs;
  shown_ = element_.hasBox && (hasPicture || element_.controls);
  if (shown_) {
    player_.send({"window", {static_cast<long long>(view_.window()->winId()), element_.controls ? 1 : 0}, {}});
    sendPlace();
  }
  if (element_.autoStart) play();
  if (onState_) onState_(state_);
}

void PageClip::setFullScreen(bool fullScreen) {
  if (!shown_) return;  // a sound has no picture to show
  state_.fullScreen = fullScreen;
  player_.send({"fullscreen", {fullScreen ? 1 : 0}, {}});
  if (onState_) onState_(state_);
}

void PageClip::place(const ElementPlace& place) {
  element_.place = place;
  sendPlace();
}

// The player's window lies in the view's window, in its device pixels.
void PageClip::sendPlace() {
  if (!shown_) return;
  QWidget* window = view_.window();
  const double ratio = window->devicePixelRatioF();
  const QPoint origin = view_.mapTo(window, QPoint(0, 0));
  const double zoom = view_.zoomFactor();
  const QRect box = viewRect(element_.place.box, zoom);
  const QRect seen = element_.place.visible
                         ? viewRect(element_.place.clip, zoom).intersected(box).intersected(view_.rect())
                         : QRect();
  const QRegion parts = uncovered(view_, seen);
  const QRect bounds = onDevice(parts.boundingRect().translated(origin), ratio);
  const QRect deviceBox = onDevice(box.translated(origin), ratio);
  std::vector<long long> place{bounds.x(), bounds.y(), bounds.width(), bounds.height(),
                               deviceBox.x(), deviceBox.y(), deviceBox.width(), deviceBox.height()};
  std::vector<long long> shape;
  for (const QRect& part : parts) {
    if (shape.size() == 4 * mostParts) break;
    const QRect device = onDevice(part.translated(origin), ratio).translated(-bounds.topLeft());
    shape.insert(shape.end(), {device.x(), device.y(), device.width(), device.height()});
  }
  place.insert(place.end(), shape.begin(), shape.end());
  if (place == sentPlace_) return;
  sentPlace_ = place;
  player_.send({"place", {place.begin(), place.begin() + 8}, {}});
  if (!parts.isEmpty()) player_.send({"shape", shape, {}});
}

}  // namespace platform
