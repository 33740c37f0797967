#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "platform/media/AudioOutput.h"

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;
struct pa_time_event;
struct pa_mainloop_api;
struct timeval;

namespace platform {

// The desktop's sound server (PulseAudio, or PipeWire in its place). The server holds
// about 120 ms of the clip's sound and asks for more in pieces of 40 ms, so that it wakes
// about a hundred times a second, not thousands; the requests are answered on the thread of the
// client library's loop. A pause holds the queued sound in the server (the stream is
// corked) and a rewind drops it, so the large buffer never plays on after the picture.
// About eight times a second the output asks how long the sound written so far takes to be
// heard, which keeps the heard position exact whatever the buffers on the way; between two
// answers the playback clock runs on its own.
class ServerAudioOutput : public AudioOutput {
 public:
  // nullptr when no sound server runs for this user or it refuses the stream. A server
  // that is not running is never started for the clip.
  static std::unique_ptr<ServerAudioOutput> open(int sampleRate, int channels);

  explicit ServerAudioOutput(AudioFormat format);
  ~ServerAudioOutput() override;

  void setPlaying(bool playing) override;
  void discardQueued() override;

 private:
  bool connect();
  bool waitUntilConnected();

  static void onContextState(pa_context* context, void* self);
  static void onStreamState(pa_stream* stream, void* self);
  static void onWritable(pa_stream* stream, std::size_t bytes, void* self);
  static void onTimingInfo(pa_stream* stream, int success, void* self);
  static void onDiscardTick(pa_mainloop_api* api, pa_time_event* event, const timeval* when, void* self);

  void write(std::size_t bytes);
  void askLatencyIfDue();
  void reportLatency();
  void startDiscarding();

  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  pa_time_event* discardTick_ = nullptr;
  // All below is guarded by the loop's lock.
  bool playing_ = false;
  bool serverGone_ = false;
  bool latencyAsked_ = false;
  std::chrono::steady_clock::time_point latencyAskedAt_{};
  // The clip time that follows the last sound written; unknown after silence alone.
  std::optional<ClipTime> writtenEnd_;
  std::vector<std::uint8_t> piece_;
};

}  // namespace platform
