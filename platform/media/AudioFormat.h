#pragma once

#include <cstddef>

#include "platform/media/ClipTime.h"

namespace platform {

// The sound format the audio device takes: interleaved signed 16-bit samples.
struct AudioFormat {
  int sampleRate = 44'100;
  int channels = 2;

  int bytesPerFrame() const { return channels * 2; }
  long long bytesPerSecond() const { return static_cast<long long>(sampleRate) * bytesPerFrame(); }
  ClipTime durationOf(std::size_t bytes) const {
    return ClipTime{static_cast<long long>(bytes) * 1'000'000 / bytesPerSecond()};
  }
};

}  // namespace platform
