#pragma once

#include <fluidsynth.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/media/AudioOutput.h"
#include "platform/pageplayer/ClipPlayback.h"

namespace platform::page_player {

// A MIDI song (.mid, or .rmi, RIFF with the song inside), synthesised with a General MIDI
// sound font installed on the system and played through the default sound output.
class MidiPlayback : public ClipPlayback {
 public:
  // Whether a file that starts with these bytes is a song; the first signatureLength will do.
  static constexpr std::size_t signatureLength = 12;
  static bool mayHoldSong(const std::vector<std::uint8_t>& start);
  // The song inside a file's bytes; empty when they hold none.
  static std::vector<std::uint8_t> songIn(const std::vector<std::uint8_t>& file);

  // Throws DeviceError with a text for the student when the song cannot be played: no sound
  // font, no sound output, or a song the synthesiser does not take.
  MidiPlayback(std::vector<std::uint8_t> song, std::function<void()> wake);
  ~MidiPlayback() override;

  bool hasPicture() const override { return false; }
  QSize naturalSize() const override { return {}; }
  std::chrono::milliseconds length() const override { return std::chrono::milliseconds{0}; }

  void setArea(QSize) override {}
  void play() override;
  void pause() override;
  void resume() override;
  void stop() override;
  Mode mode() const override;
  std::chrono::milliseconds position() const override;
  // A song goes back to its start; the synthesiser cannot start it anywhere else.
  void seek(std::chrono::milliseconds position) override;
  void setVolume(double gain) override { output_->buffer().setGain(gain); }

  std::optional<QImage> takePicture() override { return std::nullopt; }
  bool takeRunEnded() override;

 private:
  void run();
  void renderPiece();
  void rewind();

  struct Deleters {
    void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
    void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
    void operator()(fluid_player_t* player) const { delete_fluid_player(player); }
  };

  std::vector<std::uint8_t> song_;
  std::function<void()> wake_;
  std::unique_ptr<fluid_settings_t, Deleters> settings_;
  std::unique_ptr<fluid_synth_t, Deleters> synth_;
  std::unique_ptr<fluid_player_t, Deleters> player_;
  std::unique_ptr<AudioOutput> output_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  Mode mode_ = Mode::Stopped;
  bool rewindWanted_ = false;
  bool runEnded_ = false;
  bool quit_ = false;
  ClipTime rendered_{0};
  ClipTime songStart_{0};  // what had been rendered when the song last started
  ClipTime tailRendered_{0};
  std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace platform::page_player
