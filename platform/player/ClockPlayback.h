#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

#include "platform/media/MediaTypes.h"
#include "platform/media/PlaybackContinuation.h"

namespace platform {

// A play of a clip kept by its clock alone, which is all the emblem needs while its panel
// cannot be seen: the commands take effect as on the device, and the same notices come, from
// the event loop, at the same times, with nothing decoded. The play's length comes from the
// clip's survey; until it is known the play runs on without an end.
class ClockPlayback : public QObject {
 public:
  using Clock = std::chrono::steady_clock;

  explicit ClockPlayback(std::function<void(NotifyOutcome)> onNotice);

  void setLength(std::chrono::microseconds length);

  // From the current position; from the start when that is the end.
  void play(bool notify);
  // Halts where the play is.
  void stop(bool notify);
  // Each does nothing and returns false unless playing, or paused.
  bool pause(bool notify);
  bool resume(bool notify);
  // As the device's closing: a notified play still running is aborted.
  void abortPendingNotice();
  // Sends a notice as the device does for a command that ended: from the event loop.
  void post(NotifyOutcome outcome);

  PlaybackMode mode() const { return mode_; }
  std::chrono::microseconds position() const;
  // Where the play stands, for the player that takes it over; no notice comes after this.
  PlaybackContinuation handOver();

 private:
  void enter(PlaybackMode mode);
  void setPosition(std::chrono::microseconds position);
  void timeEnd();
  void finish();

  std::function<void(NotifyOutcome)> onNotice_;
  QTimer endTimer_;
  std::optional<std::chrono::microseconds> length_;
  PlaybackMode mode_ = PlaybackMode::Stopped;
  bool atEnd_ = false;
  bool noticePending_ = false;
  bool handedOver_ = false;
  // The position at the anchor time; while playing it advances with the steady clock.
  std::chrono::microseconds anchorPosition_{0};
  Clock::time_point anchorTime_{};
};

}  // namespace platform
