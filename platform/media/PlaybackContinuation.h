#pragma once

#include <chrono>
#include <optional>

#include "platform/media/MediaTypes.h"

namespace platform {

// Where a play kept by its clock alone stands when a device takes it over: the device opens
// the clip and goes on from there, as if it had played all along. Times are from the start
// of the clip; `length` is where the play ends, as the survey of the clip found it, and
// nothing while the survey has not yet told.
struct PlaybackContinuation {
  std::chrono::microseconds position{0};
  std::optional<std::chrono::microseconds> length;
  PlaybackMode mode = PlaybackMode::Stopped;
  bool atEnd = false;
  bool noticePending = false;  // the running play was sent with notification
};

}  // namespace platform
