#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/media/AudioOutput.h"

struct pa_simple;

namespace platform {

// The desktop's sound server (PulseAudio, or PipeWire in its place), written to from a
// thread of the output's own in pieces of about 10 ms. After each piece the server tells
// how long the sound written so far takes to be heard, which makes the heard position
// exact whatever the buffers on the way.
class ServerAudioOutput : public AudioOutput {
 public:
  // nullptr when no sound server runs for this user or it refuses the stream. A server
  // that is not running is never started for the clip.
  static std::unique_ptr<ServerAudioOutput> open(int sampleRate, int channels);

  ServerAudioOutput(pa_simple* stream, AudioFormat format);
  ~ServerAudioOutput() override;

  void setPlaying(bool playing) override;

 private:
  void run();
  bool writePiece(std::unique_lock<std::mutex>& lock);
  void discardPiece(std::unique_lock<std::mutex>& lock);

  struct StreamDeleter {
    void operator()(pa_simple* stream) const;
  };
  std::unique_ptr<pa_simple, StreamDeleter> stream_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool playing_ = false;
  bool quit_ = false;
  std::thread writer_;  // last: it starts once everything above exists
};

}  // namespace platform
