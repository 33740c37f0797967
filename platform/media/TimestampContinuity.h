#pragma once

#include "platform/media/ClipTime.h"

namespace platform {

// Keeps the times of one stream continuous where a damaged file jumps far, so that
// playback neither stands still for minutes nor races: a jump of more than `longestGap`
// away from where the stream was expected to go on (the clip's start, to begin with) is
// taken out of this and all later times.
class TimestampContinuity {
 public:
  explicit TimestampContinuity(ClipTime clipStart) : clipStart_(clipStart), expected_(clipStart) {}

  // The time at which something stamped `stamped` and lasting `duration` is placed.
  ClipTime place(ClipTime stamped, ClipTime duration);
  void restart();

  static constexpr ClipTime longestGap{10'000'000};

 private:
  ClipTime clipStart_;
  ClipTime expected_;
  ClipTime removed_{0};
};

}  // namespace platform
