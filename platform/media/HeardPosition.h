#pragma once

#include <chrono>

#include "platform/media/ClipTime.h"

namespace platform {

// The moment of the clip the audio device was playing at a given time.
struct HeardPosition {
  ClipTime time{0};
  std::chrono::steady_clock::time_point at;
};

}  // namespace platform
