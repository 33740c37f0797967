#include "platform/media/TimestampContinuity.h"

#include <algorithm>

namespace platform {

ClipTime TimestampContinuity::place(ClipTime stamped, ClipTime duration) {
  ClipTime placed = stamped - removed_;
  if (placed > expected_ + longestGap || placed < expected_ - longestGap) {
    removed_ += placed - expected_;
    placed = expected_;
  }
  expected_ = std::max(expected_, placed + duration);
  return placed;
}

void TimestampContinuity::restart() {
  expected_ = clipStart_;
  removed_ = ClipTime{0};
}

}  // namespace platform
