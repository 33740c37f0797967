#pragma once

#include <QObject>
#include <QTimer>
#include <QWebEngineView>

#include "platform/system/UserSettings.h"
#include "skin/Control.h"
#include "skin/Keys.h"

namespace platform {

// The text size of a page view in steps of 25 % from 50 % to 300 %, changed by the keys and
// by Ctrl with the wheel, kept for the next page and the next run in the student's settings.
// A change shows "Масштаб 125 %" in the status line for a moment. The size is the student's,
// not the view's: a change in one view (the lesson) applies to all (the help page too).
class PageZoom : public QObject {
 public:
  static constexpr int stepPercent = 25;
  static constexpr int smallestPercent = 50;
  static constexpr int largestPercent = 300;

  // statusLine may be null.
  PageZoom(QWebEngineView& view, skin::Control* statusLine);
  ~PageZoom() override;

  int percent() const { return percent_; }
  // Steps up or down; 0 returns to 100 %.
  void zoom(int steps);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void apply();
  void announce();

  QWebEngineView& view_;
  skin::Control* statusLine_;
  UserSettings settings_;
  int percent_ = 100;
  QTimer noticeTimer_;
  std::string notice_;
  skin::WheelNotches wheel_;
};

}  // namespace platform
