#include "platform/media/PlaybackClock.h"

namespace platform {

ClipTime PlaybackClock::position(Instant now) const {
  if (!running_) return anchorPosition_;
  return anchorPosition_ + std::chrono::duration_cast<ClipTime>(now - anchorTime_);
}

void PlaybackClock::start(Instant now) {
  if (running_) return;
  anchorTime_ = now;
  running_ = true;
}

void PlaybackClock::stop(Instant now) {
  anchorPosition_ = position(now);
  running_ = false;
}

void PlaybackClock::jumpTo(ClipTime position, Instant now) {
  anchorPosition_ = position;
  anchorTime_ = now;
}

void PlaybackClock::follow(const HeardPosition& heard) {
  if (!running_) return;
  const ClipTime difference = position(heard.at) - heard.time;
  const bool far = difference > followTolerance || difference < -followTolerance;
  jumpTo(far ? heard.time : heard.time + difference - difference / followShare, heard.at);
}

}  // namespace platform
