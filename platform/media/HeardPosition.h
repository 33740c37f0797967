#pragma once

#include "platform/media/ClipTime.h"

#include <chrono>

namespace platform {

// The moment of the clip the audio device was playing at a given time.
struct HeardPosition {
  ClipTime time{0};
  std::chrono::steady_clock::time_point at;
};

}  // namespace platform
