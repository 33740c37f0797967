#pragma once

#include <cstdint>
#include <vector>

#include "platform/media/ClipTime.h"

namespace platform {

// A piece of decoded sound in the device's format, with the clip time of its first sample.
struct AudioChunk {
  std::vector<std::uint8_t> samples;
  ClipTime time{0};
  ClipTime duration{0};

  ClipTime endTime() const { return time + duration; }
};

}  // namespace platform
