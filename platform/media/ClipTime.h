#pragma once

// Positions on a clip's time line, kept in whole microseconds so that repeated conversions
// from stream time bases never accumulate rounding.

extern "C" {
#include <libavutil/avutil.h>
#include <libavutil/mathematics.h>
}

#include <chrono>
#include <cstdint>

namespace platform {

using ClipTime = std::chrono::microseconds;

inline ClipTime toClipTime(std::int64_t timestamp, AVRational timeBase) {
  return ClipTime{av_rescale_q(timestamp, timeBase, AVRational{1, 1'000'000})};
}

inline std::int64_t toStreamTimestamp(ClipTime time, AVRational timeBase) {
  return av_rescale_q(time.count(), AVRational{1, 1'000'000}, timeBase);
}

}  // namespace platform
