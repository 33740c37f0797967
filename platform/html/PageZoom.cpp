#include "platform/html/PageZoom.h"

#include <QChildEvent>
#include <QWheelEvent>
#include <algorithm>
#include <charconv>
#include <vector>

namespace platform {

namespace {

constexpr int noticeMilliseconds = 1500;

// A stored size that is not a step of the scale is taken as no setting.
int storedPercent(const UserSettings& settings) {
  const auto text = settings.value("zoom");
  int percent = 0;
  if (!text || std::from_chars(text->data(), text->data() + text->size(), percent).ec != std::errc()) return 100;
  if (percent < PageZoom::smallestPercent || percent > PageZoom::largestPercent || percent % PageZoom::stepPercent)
    return 100;
  return percent;
}

// Every page view of the program, so that they all show one size.
std::vector<PageZoom*>& allViews() {
  static std::vector<PageZoom*> views;
  return views;
}

}  // namespace

PageZoom::PageZoom(QWebEngineView& view, skin::Control* statusLine)
    : QObject(&view), view_(view), statusLine_(statusLine), settings_(UserSettings::defaultPath()),
      percent_(storedPercent(settings_)) {
  if (!allViews().empty()) percent_ = allViews().front()->percent_;
  allViews().push_back(this);
  noticeTimer_.setSingleShot(true);
  connect(&noticeTimer_, &QTimer::timeout, this, [this] {
    // Only the notice is taken away, not a hint the pointer wrote since.
    if (statusLine_ && statusLine_->caption() == notice_) statusLine_->setCaption("");
  });
  // The engine may take the size back to its own on a new document: give it ours again.
  connect(&view_, &QWebEngineView::loadFinished, this, [this] { apply(); });
  view_.installEventFilter(this);
  apply();
}

PageZoom::~PageZoom() { std::erase(allViews(), this); }

void PageZoom::zoom(int steps) {
  percent_ = steps == 0 ? 100 : std::clamp(percent_ + steps * stepPercent, smallestPercent, largestPercent);
  for (PageZoom* view : allViews()) {
    view->percent_ = percent_;
    view->apply();
  }
  settings_.setValue("zoom", std::to_string(percent_));
  announce();
}

void PageZoom::apply() {
  const qreal factor = percent_ / 100.0;
  if (!qFuzzyCompare(view_.zoomFactor(), factor)) view_.setZoomFactor(factor);
}

void PageZoom::announce() {
  if (!statusLine_) return;
  notice_ = "Масштаб " + std::to_string(percent_) + " %";
  statusLine_->setCaption(notice_);
  noticeTimer_.start(noticeMilliseconds);
}

// The wheel turns reach the engine's own child widget: watch each child as it comes.
bool PageZoom::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &view_ && event->type() == QEvent::ChildAdded) {
    if (QObject* child = static_cast<QChildEvent*>(event)->child(); child && child->isWidgetType())
      child->installEventFilter(this);
    return false;
  }
  if (event->type() != QEvent::Wheel) return false;
  const auto& wheel = static_cast<QWheelEvent&>(*event);
  if (!wheel.modifiers().testFlag(Qt::ControlModifier) || wheel.angleDelta().y() == 0) return false;
  // One notch is one step, however many turns of a touchpad make it.
  if (const int steps = wheel_.turned(wheel.angleDelta().y())) zoom(steps);
  return true;
}

}  // namespace platform
