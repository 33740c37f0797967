#include "platform/media/SdlAudioOutput.h"

#include <dlfcn.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace platform {

namespace {

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

extern "C" void ignoreAlsaDiagnostic(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card the ALSA library prints its failed configuration search on the
// terminal when SDL tries it; that is the ordinary silent case here, so its diagnostics
// are switched off. SDL loads the same library, so the setting reaches it.
void silenceAlsaDiagnostics() {
  static std::once_flag once;
  std::call_once(once, [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW);  // stays loaded for the audio device
    if (alsa == nullptr) return;
    void* symbol = dlsym(alsa, "snd_lib_error_set_handler");
    if (symbol == nullptr) return;
    int (*setErrorHandler)(AlsaErrorHandler) = nullptr;
    std::memcpy(&setErrorHandler, &symbol, sizeof symbol);
    setErrorHandler(&ignoreAlsaDiagnostic);
  });
}

// About 20 ms per callback: short enough for the picture to follow the sound closely.
Uint16 samplesPerCallback(int sampleRate) {
  const unsigned samples = std::bit_ceil(static_cast<unsigned>(sampleRate) / 50U);
  return static_cast<Uint16>(std::clamp(samples, 512U, 8192U));
}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(int sampleRate, int channels) {
  auto output = std::make_unique<SdlAudioOutput>(sampleRate, channels);
  return output->isOpen() ? std::move(output) : nullptr;
}

SdlAudioOutput::SdlAudioOutput(int sampleRate, int channels) {
  silenceAlsaDiagnostics();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!isPlayable(sampleRate, channels)) return;
  subsystemStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!subsystemStarted_) return;
  SDL_AudioSpec wanted{};
  wanted.freq = sampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = static_cast<Uint8>(std::min(channels, 2));
  wanted.samples = samplesPerCallback(sampleRate);
  wanted.callback = &SdlAudioOutput::fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // The device opens paused, so it calls back only once the buffer below exists.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ != 0 && (obtained.freq <= 0 || obtained.channels == 0)) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (device_ == 0) return;
  setFormat(AudioFormat{obtained.freq, obtained.channels});
  // Sound handed over is heard about two callback buffers later: the one just filled
  // waits behind the one the device is playing.
  latency_ = ClipTime{2LL * obtained.samples * 1'000'000 / obtained.freq};
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::setPlaying(bool playing) {
  SDL_PauseAudioDevice(device_, playing ? 0 : 1);
  if (!playing) forgetHeard();
}

void SdlAudioOutput::fill(void* output, Uint8* stream, int length) {
  auto& self = *static_cast<SdlAudioOutput*>(output);
  const auto following = self.buffer().takeInto({stream, static_cast<std::size_t>(length)});
  if (!following) return;  // nothing played: the clock runs on by itself
  self.reportHeard(HeardPosition{*following - self.latency_, std::chrono::steady_clock::now()});
}

}  // namespace platform
