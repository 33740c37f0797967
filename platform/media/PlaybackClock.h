#pragma once

#include <chrono>

#include "platform/media/ClipTime.h"
#include "platform/media/HeardPosition.h"

namespace platform {

// The position of playback on the clip's time line. While running it advances with the
// steady clock from an anchor; each start, stop or jump sets a new anchor, so that no
// error builds up over any number of rewinds. When there is sound it follows the audio
// device, which then sets the pace of the picture.
class PlaybackClock {
 public:
  using Instant = std::chrono::steady_clock::time_point;

  ClipTime position(Instant now) const;
  bool running() const { return running_; }
  void start(Instant now);
  void stop(Instant now);
  void jumpTo(ClipTime position, Instant now);
  // Takes the device's position when it differs from the clock's by more than a little;
  // a small difference is taken in by a share at each report, so that the jitter of the
  // device's callbacks averages out while a steady difference of a few milliseconds
  // still vanishes within a second.
  void follow(const HeardPosition& heard);

  static constexpr ClipTime followTolerance{15'000};
  static constexpr int followShare = 8;  // the part of a small difference taken in at once

 private:
  ClipTime anchorPosition_{0};
  Instant anchorTime_{};
  bool running_ = false;
};

}  // namespace platform
