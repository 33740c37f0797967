#include "platform/media/AudioOutput.h"

#include <utility>

#include "platform/media/SdlAudioOutput.h"
#include "platform/media/ServerAudioOutput.h"

namespace platform {

std::unique_ptr<AudioOutput> AudioOutput::openDefault(int sampleRate, int channels) {
  if (!isPlayable(sampleRate, channels)) return nullptr;
  if (auto server = ServerAudioOutput::open(sampleRate, channels)) return server;
  return SdlAudioOutput::open(sampleRate, channels);
}

std::optional<HeardPosition> AudioOutput::takeHeardPosition() {
  std::lock_guard lock(heardMutex_);
  return std::exchange(heard_, std::nullopt);
}

void AudioOutput::setFormat(AudioFormat format) {
  format_ = format;
  buffer_ = std::make_unique<AudioBuffer>(format_);
}

void AudioOutput::reportHeard(HeardPosition heard) {
  std::lock_guard lock(heardMutex_);
  heard_ = heard;
}

void AudioOutput::forgetHeard() {
  std::lock_guard lock(heardMutex_);
  heard_.reset();
}

}  // namespace platform
