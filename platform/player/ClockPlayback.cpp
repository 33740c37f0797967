#include "platform/player/ClockPlayback.h"

#include <algorithm>

namespace platform {

using std::chrono::microseconds;

ClockPlayback::ClockPlayback(std::function<void(NotifyOutcome)> onNotice) : onNotice_(std::move(onNotice)) {
  endTimer_.setSingleShot(true);
  endTimer_.setTimerType(Qt::PreciseTimer);
  connect(&endTimer_, &QTimer::timeout, this, [this] { finish(); });
}

void ClockPlayback::setLength(microseconds length) {
  length_ = length;
  timeEnd();
}

void ClockPlayback::play(bool notify) {
  if (notify) {
    if (noticePending_) post(NotifyOutcome::Superseded);
    noticePending_ = true;
  }
  if (mode_ == PlaybackMode::Playing) return;
  if (std::exchange(atEnd_, false)) setPosition(microseconds{0});
  enter(PlaybackMode::Playing);
}

void ClockPlayback::stop(bool notify) {
  abortPendingNotice();
  enter(PlaybackMode::Stopped);
  if (notify) post(NotifyOutcome::Successful);
}

bool ClockPlayback::pause(bool notify) {
  if (mode_ != PlaybackMode::Playing) return false;
  abortPendingNotice();
  enter(PlaybackMode::Paused);
  if (notify) post(NotifyOutcome::Successful);
  return true;
}

bool ClockPlayback::resume(bool notify) {
  if (mode_ != PlaybackMode::Paused) return false;
  enter(PlaybackMode::Playing);
  if (notify) post(NotifyOutcome::Successful);
  return true;
}

void ClockPlayback::abortPendingNotice() {
  if (std::exchange(noticePending_, false)) post(NotifyOutcome::Aborted);
}

microseconds ClockPlayback::position() const {
  if (mode_ != PlaybackMode::Playing) return anchorPosition_;
  const auto elapsed = std::chrono::duration_cast<microseconds>(Clock::now() - anchorTime_);
  const microseconds position = anchorPosition_ + elapsed;
  return length_ ? std::min(position, *length_) : position;
}

PlaybackContinuation ClockPlayback::handOver() {
  handedOver_ = true;
  endTimer_.stop();
  return PlaybackContinuation{position(), length_, mode_, atEnd_, noticePending_};
}

// The clock is anchored where the play stands, and runs on from there only while playing.
void ClockPlayback::enter(PlaybackMode mode) {
  setPosition(position());
  mode_ = mode;
  if (mode == PlaybackMode::Playing) {
    timeEnd();
  } else {
    endTimer_.stop();
  }
}

void ClockPlayback::setPosition(microseconds position) {
  anchorPosition_ = position;
  anchorTime_ = Clock::now();
}

// The end timer is set for the time left; a play already past its end once the length is
// known ends at once.
void ClockPlayback::timeEnd() {
  if (mode_ != PlaybackMode::Playing || !length_ || handedOver_) return;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*length_ - position());
  endTimer_.start(std::max(left, std::chrono::milliseconds{0}));
}

void ClockPlayback::finish() {
  setPosition(*length_);
  mode_ = PlaybackMode::Stopped;
  atEnd_ = true;
  if (std::exchange(noticePending_, false)) post(NotifyOutcome::Successful);
}

// As from the device, a notice is handled from the event loop, never inside the command
// that caused it; one still on its way when the play is handed over is dropped.
void ClockPlayback::post(NotifyOutcome outcome) {
  QMetaObject::invokeMethod(
      this, [this, outcome] { if (!handedOver_) onNotice_(outcome); }, Qt::QueuedConnection);
}

}  // namespace platform
