#pragma once

#include <SDL.h>

#include <memory>
#include <mutex>
#include <optional>

#include "platform/media/AudioBuffer.h"
#include "platform/media/AudioFormat.h"
#include "platform/media/HeardPosition.h"

namespace platform {

// The default audio output of the system, fed from an AudioBuffer.
class AudioOutput {
 public:
  // The output for sound of this kind, or nullptr when the system has no audio output;
  // nothing is reported then, the clip plays silently.
  static std::unique_ptr<AudioOutput> openDefault(int sampleRate, int channels);

  AudioOutput(int sampleRate, int channels);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool isOpen() const { return device_ != 0; }
  const AudioFormat& format() const { return format_; }
  AudioBuffer& buffer() { return *buffer_; }

  // Stopping keeps the sound not yet played; the device is idle when this returns.
  void setPlaying(bool playing);
  // Where the device was, once since the last call, while it plays sound.
  std::optional<HeardPosition> takeHeardPosition();

 private:
  static void fill(void* output, Uint8* stream, int length);

  bool subsystemStarted_ = false;
  SDL_AudioDeviceID device_ = 0;
  AudioFormat format_;
  ClipTime latency_{0};
  std::unique_ptr<AudioBuffer> buffer_;
  std::mutex heardMutex_;
  std::optional<HeardPosition> heard_;
};

}  // namespace platform
