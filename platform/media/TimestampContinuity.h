#pragma once

#include "platform/media/ClipTime.h"

#include <optional>

namespace platform {

// Keeps the times of one stream continuous where a damaged file jumps far ahead, so that
// playback does not stand still for minutes: a jump of more than `longestGap` past where
// the stream was expected to go on is taken out of this and all later times.
class TimestampContinuity {
 public:
  // The time at which something stamped `stamped` and lasting `duration` is placed.
  ClipTime place(ClipTime stamped, ClipTime duration);
  void restart();

  static constexpr ClipTime longestGap{10'000'000};

 private:
  std::optional<ClipTime> expected_;
  ClipTime removed_{0};
};

}  // namespace platform
