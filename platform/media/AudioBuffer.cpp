#include "platform/media/AudioBuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform {

AudioBuffer::AudioBuffer(AudioFormat format) : format_(format) {}

void AudioBuffer::append(AudioChunk chunk) {
  if (chunk.samples.empty()) return;
  std::lock_guard lock(mutex_);
  bufferedBytes_ += chunk.samples.size();
  pieces_.push_back(Piece{std::move(chunk), 0});
}

void AudioBuffer::clear() {
  std::lock_guard lock(mutex_);
  pieces_.clear();
  bufferedBytes_ = 0;
}

ClipTime AudioBuffer::bufferedDuration() const {
  std::lock_guard lock(mutex_);
  return format_.durationOf(bufferedBytes_);
}

bool AudioBuffer::empty() const {
  std::lock_guard lock(mutex_);
  return pieces_.empty();
}

void AudioBuffer::setGain(double gain) {
  std::lock_guard lock(mutex_);
  gainPerMille_ = static_cast<int>(std::clamp(gain, 0.0, 1.0) * 1000 + 0.5);
}

std::optional<ClipTime> AudioBuffer::takeInto(std::span<std::uint8_t> destination) {
  std::lock_guard lock(mutex_);
  std::optional<ClipTime> following;
  std::size_t filled = 0;
  while (filled < destination.size() && !pieces_.empty()) {
    Piece& piece = pieces_.front();
    const std::size_t count = std::min(destination.size() - filled, piece.chunk.samples.size() - piece.taken);
    std::memcpy(destination.data() + filled, piece.chunk.samples.data() + piece.taken, count);
    filled += count;
    piece.taken += count;
    bufferedBytes_ -= count;
    following = piece.chunk.time + format_.durationOf(piece.taken);
    if (piece.taken == piece.chunk.samples.size()) pieces_.pop_front();
  }
  if (following && !pieces_.empty() && pieces_.front().taken == 0) following = pieces_.front().chunk.time;
  if (gainPerMille_ != 1000) {
    for (std::size_t at = 0; at + 1 < filled; at += 2) {
      std::int16_t sample;
      std::memcpy(&sample, destination.data() + at, 2);
      sample = static_cast<std::int16_t>(sample * gainPerMille_ / 1000);
      std::memcpy(destination.data() + at, &sample, 2);
    }
  }
  std::memset(destination.data() + filled, 0, destination.size() - filled);  // zero is silence for signed samples
  return following;
}

}  // namespace platform
