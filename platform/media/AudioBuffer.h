#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <span>

#include "platform/media/AudioChunk.h"
#include "platform/media/AudioFormat.h"

namespace platform {

// Decoded sound waiting for the audio device, which takes it from a thread of its own;
// what the device has taken tells which moment of the clip it is playing.
class AudioBuffer {
 public:
  explicit AudioBuffer(AudioFormat format);

  void append(AudioChunk chunk);
  void clear();
  ClipTime bufferedDuration() const;
  bool empty() const;

  // Fills `destination` with the oldest sound, and silence where there is not enough.
  // Returns the clip time of the sound that follows what was handed out, or nothing when
  // there was no sound to hand out.
  std::optional<ClipTime> takeInto(std::span<std::uint8_t> destination);
  // How loud the sound is handed out: 1 as it was decoded, 0 silent.
  void setGain(double gain);

 private:
  struct Piece {
    AudioChunk chunk;
    std::size_t taken = 0;
  };

  AudioFormat format_;
  mutable std::mutex mutex_;
  std::deque<Piece> pieces_;
  std::size_t bufferedBytes_ = 0;
  int gainPerMille_ = 1000;
};

}  // namespace platform
