#include "platform/media/TimestampContinuity.h"

#include <algorithm>

namespace platform {

ClipTime TimestampContinuity::place(ClipTime stamped, ClipTime duration) {
  ClipTime placed = stamped - removed_;
  if (expected_ && placed > *expected_ + longestGap) {
    removed_ += placed - *expected_;
    placed = *expected_;
  }
  expected_ = std::max(expected_.value_or(placed + duration), placed + duration);
  return placed;
}

void TimestampContinuity::restart() {
  expected_.reset();
  removed_ = ClipTime{0};
}

}  // namespace platform
