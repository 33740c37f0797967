#include "platform/media/ServerAudioOutput.h"

#include <pulse/pulseaudio.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

constexpr ClipTime pieceLength{40'000};
// Three pieces in the server: a late wake-up of the decoder is ridden out many times over,
// and the server is asked for a piece only every 40 ms. The server keeps half of what lies
// beyond two pieces in its own output, which it then fills about every 10 ms; a larger
// buffer would wake it less often still, but puts the heard sound further from the picture
// where the output reports its latency coarsely.
constexpr int piecesQueued = 3;
constexpr auto latencyInterval = std::chrono::milliseconds(125);

// A piece holds whole sample frames: the server refuses a write that ends inside one.
std::size_t bytesOfWholeFrames(const AudioFormat& format, ClipTime length) {
  const auto frames = std::max<std::int64_t>(1, format.sampleRate * length.count() / 1'000'000);
  return static_cast<std::size_t>(frames) * static_cast<std::size_t>(format.bytesPerFrame());
}

bool isSocket(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// Connecting with no server running would start one; only a server that already runs for
// this user is taken: one named in PULSE_SERVER, or the user's own socket.
bool serverRuns() {
  if (const char* named = std::getenv("PULSE_SERVER"); named != nullptr && *named != '\0') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime != nullptr && *runtime != '\0' && isSocket(std::string(runtime) + "/pulse/native");
}

// Another output asked for by name (as the tests do) is SDL's to open.
bool serverWanted() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  return driver == nullptr || *driver == '\0' || std::string(driver) == "pulseaudio" ||
         std::string(driver) == "pipewire";
}

bool isFinal(pa_context_state_t state) { return state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED; }
bool isFinal(pa_stream_state_t state) { return state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED; }

timeval inFromNow(ClipTime length) {
  timeval when{};
  pa_gettimeofday(&when);
  return *pa_timeval_add(&when, static_cast<pa_usec_t>(length.count()));
}

// Holds the client loop's lock for a scope: callbacks run with it held, so whatever the
// output keeps is touched by one thread at a time.
class LoopLock {
 public:
  explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
  ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
  LoopLock(const LoopLock&) = delete;
  LoopLock& operator=(const LoopLock&) = delete;

 private:
  pa_threaded_mainloop* loop_;
};

void finish(pa_operation* operation) {
  if (operation != nullptr) pa_operation_unref(operation);
}

}  // namespace

std::unique_ptr<ServerAudioOutput> ServerAudioOutput::open(int sampleRate, int channels) {
  if (!serverWanted() || !serverRuns()) return nullptr;
  auto output = std::make_unique<ServerAudioOutput>(AudioFormat{sampleRate, std::min(channels, 2)});
  if (!output->connect()) return nullptr;
  return output;
}

ServerAudioOutput::ServerAudioOutput(AudioFormat format) { setFormat(format); }

ServerAudioOutput::~ServerAudioOutput() {
  if (loop_ == nullptr) return;
  {
    LoopLock lock(loop_);
    if (discardTick_ != nullptr) pa_threaded_mainloop_get_api(loop_)->time_free(discardTick_);
    if (stream_ != nullptr) {
      pa_stream_set_write_callback(stream_, nullptr, nullptr);
      pa_stream_set_state_callback(stream_, nullptr, nullptr);
      pa_stream_disconnect(stream_);
      pa_stream_unref(stream_);
    }
    if (context_ != nullptr) {
      pa_context_set_state_callback(context_, nullptr, nullptr);
      pa_context_disconnect(context_);
      pa_context_unref(context_);
    }
  }
  pa_threaded_mainloop_stop(loop_);
  pa_threaded_mainloop_free(loop_);
}

// Connects the context and a corked stream, waiting on the loop until both are ready or
// either failed.
bool ServerAudioOutput::connect() {
  loop_ = pa_threaded_mainloop_new();
  if (loop_ == nullptr) return false;
  context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "ulix");
  if (context_ == nullptr) return false;
  pa_context_set_state_callback(context_, &ServerAudioOutput::onContextState, this);
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return false;
  if (pa_threaded_mainloop_start(loop_) < 0) return false;
  LoopLock lock(loop_);
  while (pa_context_get_state(context_) != PA_CONTEXT_READY) {
    if (isFinal(pa_context_get_state(context_))) return false;
    pa_threaded_mainloop_wait(loop_);
  }
  pa_sample_spec sampleFormat{};
  sampleFormat.format = PA_SAMPLE_S16NE;
  sampleFormat.rate = static_cast<std::uint32_t>(format().sampleRate);
  sampleFormat.channels = static_cast<std::uint8_t>(format().channels);
  stream_ = pa_stream_new(context_, "clip", &sampleFormat, nullptr);
  if (stream_ == nullptr) return false;
  pa_stream_set_state_callback(stream_, &ServerAudioOutput::onStreamState, this);
  pa_stream_set_write_callback(stream_, &ServerAudioOutput::onWritable, this);
  const auto pieceBytes = static_cast<std::uint32_t>(bytesOfWholeFrames(format(), pieceLength));
  pa_buffer_attr buffering{};
  buffering.maxlength = static_cast<std::uint32_t>(-1);
  buffering.tlength = pieceBytes * piecesQueued;
  buffering.prebuf = pieceBytes;
  buffering.minreq = pieceBytes;
  buffering.fragsize = static_cast<std::uint32_t>(-1);
  const auto flags =
      static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_ADJUST_LATENCY);
  if (pa_stream_connect_playback(stream_, nullptr, &buffering, flags, nullptr, nullptr) < 0) return false;
  return waitUntilConnected();
}

bool ServerAudioOutput::waitUntilConnected() {
  while (pa_stream_get_state(stream_) != PA_STREAM_READY) {
    if (isFinal(pa_stream_get_state(stream_))) return false;
    pa_threaded_mainloop_wait(loop_);
  }
  return true;
}

void ServerAudioOutput::setPlaying(bool playing) {
  {
    LoopLock lock(loop_);  // once held, the loop is not inside the buffer
    if (playing_ == playing) return;
    playing_ = playing;
    latencyAsked_ = false;
    if (serverGone_) {
      if (playing) startDiscarding();
    } else {
      finish(pa_stream_cork(stream_, playing ? 0 : 1, nullptr, nullptr));
      // Requests the server made while the stream was corked went unanswered; what is
      // written then plays at once, however short of the server's prebuffer it is.
      if (playing) {
        write(pa_stream_writable_size(stream_));
        finish(pa_stream_trigger(stream_, nullptr, nullptr));
      }
    }
  }
  if (!playing) forgetHeard();
}

void ServerAudioOutput::discardQueued() {
  LoopLock lock(loop_);
  writtenEnd_.reset();
  if (!serverGone_) finish(pa_stream_flush(stream_, nullptr, nullptr));
}

void ServerAudioOutput::onContextState(pa_context* context, void* self) {
  auto& output = *static_cast<ServerAudioOutput*>(self);
  if (isFinal(pa_context_get_state(context))) output.startDiscarding();
  pa_threaded_mainloop_signal(output.loop_, 0);
}

void ServerAudioOutput::onStreamState(pa_stream* stream, void* self) {
  auto& output = *static_cast<ServerAudioOutput*>(self);
  if (isFinal(pa_stream_get_state(stream))) output.startDiscarding();
  pa_threaded_mainloop_signal(output.loop_, 0);
}

void ServerAudioOutput::onWritable(pa_stream*, std::size_t bytes, void* self) {
  static_cast<ServerAudioOutput*>(self)->write(bytes);
}

// Hands the server the sound it asked for, and silence where the buffer has run dry, so
// that the server keeps its pace.
void ServerAudioOutput::write(std::size_t bytes) {
  if (!playing_ || serverGone_ || bytes == static_cast<std::size_t>(-1)) return;
  bytes -= bytes % static_cast<std::size_t>(format().bytesPerFrame());
  if (bytes == 0) return;
  piece_.resize(bytes);
  const auto following = buffer().takeInto(piece_);
  if (pa_stream_write(stream_, piece_.data(), piece_.size(), nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
  writtenEnd_ = following;
  askLatencyIfDue();
}

void ServerAudioOutput::askLatencyIfDue() {
  const auto now = std::chrono::steady_clock::now();
  if (latencyAsked_ && now - latencyAskedAt_ < latencyInterval) return;
  latencyAsked_ = true;
  latencyAskedAt_ = now;
  finish(pa_stream_update_timing_info(stream_, &ServerAudioOutput::onTimingInfo, this));
}

void ServerAudioOutput::onTimingInfo(pa_stream*, int success, void* self) {
  if (success != 0) static_cast<ServerAudioOutput*>(self)->reportLatency();
}

// The server's fresh timing, carried forward to this moment: how long the sound written so
// far takes to be heard.
void ServerAudioOutput::reportLatency() {
  pa_usec_t latency = 0;
  int negative = 0;
  const pa_timing_info* timing = pa_stream_get_timing_info(stream_);
  // Until the server passes the stream's sound on, its latency is not yet the sound's.
  if (!playing_ || !writtenEnd_ || timing == nullptr || timing->playing == 0) return;
  if (pa_stream_get_latency(stream_, &latency, &negative) < 0) return;
  const ClipTime delay{negative != 0 ? -static_cast<std::int64_t>(latency) : static_cast<std::int64_t>(latency)};
  reportHeard(HeardPosition{*writtenEnd_ - delay, std::chrono::steady_clock::now()});
}

// The server went away: the sound is taken at its pace and dropped, so that the clip plays
// on silently to its end on the clock alone.
void ServerAudioOutput::startDiscarding() {
  serverGone_ = true;
  if (!playing_) return;
  auto* api = pa_threaded_mainloop_get_api(loop_);
  const timeval when = inFromNow(pieceLength);
  if (discardTick_ == nullptr) {
    discardTick_ = api->time_new(api, &when, &ServerAudioOutput::onDiscardTick, this);
  } else {
    api->time_restart(discardTick_, &when);
  }
}

void ServerAudioOutput::onDiscardTick(pa_mainloop_api* api, pa_time_event* event, const timeval*, void* self) {
  auto& output = *static_cast<ServerAudioOutput*>(self);
  if (!output.playing_) return;
  output.piece_.resize(bytesOfWholeFrames(output.format(), pieceLength));
  static_cast<void>(output.buffer().takeInto(output.piece_));
  const timeval when = inFromNow(pieceLength);
  api->time_restart(event, &when);
}

}  // namespace platform
