#include "platform/pageplayer/MidiPlayback.h"

#include <array>
#include <cstring>
#include <filesystem>

#include "platform/media/DeviceError.h"

namespace platform::page_player {

namespace {

constexpr int preferredRate = 44'100;
// Sound is kept this far ahead of the output, in pieces of this many frames.
constexpr ClipTime soundLead{300'000};
constexpr int framesPerPiece = 1024;
// A song's last notes ring out for this long after its last event.
constexpr ClipTime ringOut{1'000'000};

// The General MIDI sound fonts Debian installs, the system's choice first.
const std::array<const char*, 4> soundFonts{
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/soundfonts/default.sf2",
};

std::string installedSoundFont() {
  std::error_code error;
  for (const char* path : soundFonts)
    if (std::filesystem::is_regular_file(path, error)) return path;
  return {};
}

std::uint32_t littleEndian32(const std::uint8_t* bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t{bytes[3]} << 24;
}

}  // namespace

bool MidiPlayback::mayHoldSong(const std::vector<std::uint8_t>& start) {
  const bool standard = start.size() >= 4 && std::memcmp(start.data(), "MThd", 4) == 0;
  const bool riff = start.size() >= 12 && std::memcmp(start.data(), "RIFF", 4) == 0 && std::memcmp(start.data() + 8, "RMID", 4) == 0;
  return standard || riff;
}

std::vector<std::uint8_t> MidiPlayback::songIn(const std::vector<std::uint8_t>& file) {
  if (file.size() >= 14 && std::memcmp(file.data(), "MThd", 4) == 0) return file;
  // RIFF "RMID": the song is the chunk named "data".
  if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "RMID", 4) != 0)
    return {};
  for (std::size_t chunk = 12; chunk + 8 <= file.size();) {
    const std::size_t size = littleEndian32(file.data() + chunk + 4);
    const std::size_t start = chunk + 8;
    if (size > file.size() - start) return {};
    if (std::memcmp(file.data() + chunk, "data", 4) == 0 && size >= 14 && std::memcmp(file.data() + start, "MThd", 4) == 0)
      return {file.begin() + static_cast<long>(start), file.begin() + static_cast<long>(start + size)};
    chunk = start + size + (size & 1);
  }
  return {};
}

MidiPlayback::MidiPlayback(std::vector<std::uint8_t> song, std::function<void()> wake)
    : song_(std::move(song)), wake_(std::move(wake)) {
  // The synthesiser's own messages are for its developers.
  for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) fluid_set_log_function(level, nullptr, nullptr);
  const std::string soundFont = installedSoundFont();
  if (soundFont.empty()) throw DeviceError("На компьютере нет звукового шрифта для музыки MIDI (пакет timgm6mb-soundfont)");
  output_ = AudioOutput::openDefault(preferredRate, 2);
  if (!output_) throw DeviceError("На компьютере нет вывода звука");
  settings_.reset(new_fluid_settings());
  fluid_settings_setnum(settings_.get(), "synth.sample-rate", output_->format().sampleRate);
  fluid_settings_setnum(settings_.get(), "synth.gain", 0.5);
  synth_.reset(new_fluid_synth(settings_.get()));
  if (!synth_ || fluid_synth_sfload(synth_.get(), soundFont.c_str(), 1) == FLUID_FAILED)
    throw DeviceError("Звуковой шрифт для музыки MIDI не читается: " + soundFont);
  player_.reset(new_fluid_player(synth_.get()));
  if (!player_ || fluid_player_add_mem(player_.get(), song_.data(), song_.size()) != FLUID_OK)
    throw DeviceError("Музыка MIDI повреждена");
  thread_ = std::thread([this] { run(); });
}

MidiPlayback::~MidiPlayback() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  changed_.notify_all();
  thread_.join();
  output_->setPlaying(false);
}

void MidiPlayback::play() {
  std::lock_guard lock(mutex_);
  if (mode_ == Mode::Playing) return;
  if (mode_ == Mode::Stopped) rewindWanted_ = true;
  mode_ = Mode::Playing;
  output_->setPlaying(true);
  changed_.notify_all();
}

void MidiPlayback::pause() {
  std::lock_guard lock(mutex_);
  if (mode_ != Mode::Playing) return;
  mode_ = Mode::Paused;
  output_->setPlaying(false);
}

void MidiPlayback::resume() {
  std::lock_guard lock(mutex_);
  if (mode_ != Mode::Paused) return;
  mode_ = Mode::Playing;
  output_->setPlaying(true);
  changed_.notify_all();
}

void MidiPlayback::stop() {
  std::lock_guard lock(mutex_);
  mode_ = Mode::Stopped;
  output_->setPlaying(false);
  output_->buffer().clear();
}

ClipPlayback::Mode MidiPlayback::mode() const {
  std::lock_guard lock(mutex_);
  return mode_;
}

// What has been heard of the song: what was rendered since its start, less what still waits
// in the output.
std::chrono::milliseconds MidiPlayback::position() const {
  std::lock_guard lock(mutex_);
  if (mode_ == Mode::Stopped) return std::chrono::milliseconds{0};
  const ClipTime heard = rendered_ - songStart_ - output_->buffer().bufferedDuration();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::max(heard, ClipTime{0}));
}

void MidiPlayback::seek(std::chrono::milliseconds) {
  std::lock_guard lock(mutex_);
  if (mode_ == Mode::Stopped) return;
  output_->buffer().clear();
  rewindWanted_ = true;
  changed_.notify_all();
}

bool MidiPlayback::takeRunEnded() {
  std::lock_guard lock(mutex_);
  return std::exchange(runEnded_, false);
}

// The synthesiser runs on this thread only: the player's events are timed by the samples
// rendered, so a song plays at its own pace whatever the output's buffers.
void MidiPlayback::run() {
  std::unique_lock lock(mutex_);
  while (!quit_) {
    if (mode_ != Mode::Playing) {
      changed_.wait(lock);
      continue;
    }
    if (rewindWanted_) {
      rewindWanted_ = false;
      rewind();
    }
    if (output_->buffer().bufferedDuration() > soundLead) {
      changed_.wait_for(lock, std::chrono::milliseconds{20});
      continue;
    }
    if (fluid_player_get_status(player_.get()) == FLUID_PLAYER_DONE && tailRendered_ >= ringOut) {
      if (output_->buffer().empty()) {
        mode_ = Mode::Stopped;
        runEnded_ = true;
        wake_();
      } else {
        changed_.wait_for(lock, std::chrono::milliseconds{20});
      }
      continue;
    }
    renderPiece();
  }
}

void MidiPlayback::rewind() {
  fluid_synth_system_reset(synth_.get());
  fluid_player_stop(player_.get());
  fluid_player_seek(player_.get(), 0);
  fluid_player_play(player_.get());
  tailRendered_ = ClipTime{0};
  songStart_ = rendered_;
}

// The synthesiser writes stereo; an output of another channel count gets the left and right
// channels in its first two (one gets their mean), and silence in the others.
void MidiPlayback::renderPiece() {
  const AudioFormat& format = output_->format();
  std::array<std::int16_t, framesPerPiece * 2> stereo{};
  fluid_synth_write_s16(synth_.get(), framesPerPiece, stereo.data(), 0, 2, stereo.data(), 1, 2);
  AudioChunk chunk;
  chunk.samples.assign(std::size_t{framesPerPiece} * format.bytesPerFrame(), 0);
  auto* samples = reinterpret_cast<std::int16_t*>(chunk.samples.data());
  for (int frame = 0; frame < framesPerPiece; ++frame) {
    std::int16_t* out = samples + std::size_t(frame) * format.channels;
    const std::int16_t left = stereo[2 * frame], right = stereo[2 * frame + 1];
    if (format.channels == 1) {
      out[0] = static_cast<std::int16_t>((left + right) / 2);
    } else {
      out[0] = left;
      out[1] = right;
    }
  }
  chunk.time = rendered_;
  chunk.duration = format.durationOf(chunk.samples.size());
  rendered_ += chunk.duration;
  if (fluid_player_get_status(player_.get()) == FLUID_PLAYER_DONE) tailRendered_ += chunk.duration;
  output_->buffer().append(std::move(chunk));
}

}  // namespace platform::page_player
