#include "platform/media/ServerAudioOutput.h"

#include <pulse/simple.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform {

namespace {

constexpr int piecesPerSecond = 100;
// Two pieces in the server: enough to ride out a late wake-up, little enough to stop soon.
constexpr int piecesQueued = 2;

// A piece holds whole sample frames: the server refuses a write that ends inside one.
std::size_t pieceBytesOf(const AudioFormat& format) {
  const int frames = std::max(1, format.sampleRate / piecesPerSecond);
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

}  // namespace

std::unique_ptr<ServerAudioOutput> ServerAudioOutput::open(int sampleRate, int channels) {
  if (!serverWanted() || !serverRuns()) return nullptr;
  const AudioFormat format{sampleRate, std::min(channels, 2)};
  pa_sample_spec sampleFormat{};
  sampleFormat.format = PA_SAMPLE_S16NE;
  sampleFormat.rate = static_cast<std::uint32_t>(format.sampleRate);
  sampleFormat.channels = static_cast<std::uint8_t>(format.channels);
  const auto pieceBytes = static_cast<std::uint32_t>(pieceBytesOf(format));
  pa_buffer_attr buffering{};
  buffering.maxlength = static_cast<std::uint32_t>(-1);
  buffering.tlength = pieceBytes * piecesQueued;
  buffering.prebuf = static_cast<std::uint32_t>(-1);
  buffering.minreq = pieceBytes;
  buffering.fragsize = static_cast<std::uint32_t>(-1);
  int error = 0;
  pa_simple* stream =
      pa_simple_new(nullptr, "ulix", PA_STREAM_PLAYBACK, nullptr, "clip", &sampleFormat, nullptr, &buffering, &error);
  if (stream == nullptr) return nullptr;
  return std::make_unique<ServerAudioOutput>(stream, format);
}

ServerAudioOutput::ServerAudioOutput(pa_simple* stream, AudioFormat format) : stream_(stream) {
  setFormat(format);
  writer_ = std::thread([this] { run(); });
}

ServerAudioOutput::~ServerAudioOutput() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  writer_.join();
}

void ServerAudioOutput::StreamDeleter::operator()(pa_simple* stream) const { pa_simple_free(stream); }

void ServerAudioOutput::setPlaying(bool playing) {
  {
    std::lock_guard lock(mutex_);  // once held, the writer is not inside the buffer
    playing_ = playing;
  }
  if (!playing) forgetHeard();
  wake_.notify_all();
}

void ServerAudioOutput::run() {
  std::unique_lock lock(mutex_);
  bool serverGone = false;
  while (!quit_) {
    if (!playing_) {
      wake_.wait(lock);
    } else if (serverGone) {
      discardPiece(lock);
    } else {
      serverGone = !writePiece(lock);
    }
  }
}

// The server went away: the sound is taken at its pace and dropped, so that the clip plays
// on silently to its end on the clock alone.
void ServerAudioOutput::discardPiece(std::unique_lock<std::mutex>& lock) {
  std::vector<std::uint8_t> piece(pieceBytesOf(format()));
  static_cast<void>(buffer().takeInto(piece));
  wake_.wait_for(lock, std::chrono::milliseconds(1000 / piecesPerSecond));
}

// Takes a piece from the buffer while holding the lock, writes it without: the write waits
// until the server has room. Silence is written where the buffer has run dry, so that the
// server keeps its pace.
bool ServerAudioOutput::writePiece(std::unique_lock<std::mutex>& lock) {
  std::vector<std::uint8_t> piece(pieceBytesOf(format()));
  const auto following = buffer().takeInto(piece);
  lock.unlock();
  int error = 0;
  const bool written = pa_simple_write(stream_.get(), piece.data(), piece.size(), &error) >= 0;
  const pa_usec_t latency = written ? pa_simple_get_latency(stream_.get(), &error) : 0;
  const auto now = std::chrono::steady_clock::now();
  lock.lock();
  if (!written) return false;
  if (following && playing_ && latency != static_cast<pa_usec_t>(-1))
    reportHeard(HeardPosition{*following - ClipTime{static_cast<std::int64_t>(latency)}, now});
  return true;
}

}  // namespace platform
