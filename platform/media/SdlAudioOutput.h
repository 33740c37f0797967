#pragma once

#include <SDL.h>

#include <memory>

#include "platform/media/AudioOutput.h"

namespace platform {

// SDL's audio output, which calls back for each buffer of sound. It cannot tell how long
// the sound takes to be heard; about two buffers is taken.
class SdlAudioOutput : public AudioOutput {
 public:
  // nullptr when SDL finds no output.
  static std::unique_ptr<SdlAudioOutput> open(int sampleRate, int channels);

  SdlAudioOutput(int sampleRate, int channels);
  ~SdlAudioOutput() override;

  bool isOpen() const { return device_ != 0; }
  void setPlaying(bool playing) override;

 private:
  static void fill(void* output, Uint8* stream, int length);

  bool subsystemStarted_ = false;
  SDL_AudioDeviceID device_ = 0;
  ClipTime latency_{0};
};

}  // namespace platform
