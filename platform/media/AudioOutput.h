#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "platform/media/AudioBuffer.h"
#include "platform/media/AudioFormat.h"
#include "platform/media/HeardPosition.h"

namespace platform {

// The default audio output of the system, fed from an AudioBuffer. It reports which moment
// of the clip is being heard, counting the time the sound takes through the output.
class AudioOutput {
 public:
  // The output for sound of this kind: the desktop's sound server when one runs (it tells
  // how long written sound takes to be heard), else SDL's output. nullptr when the system
  // has no audio output; nothing is reported then, the clip plays silently.
  static std::unique_ptr<AudioOutput> openDefault(int sampleRate, int channels);

  virtual ~AudioOutput() = default;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  const AudioFormat& format() const { return format_; }
  AudioBuffer& buffer() { return *buffer_; }

  // Stopping keeps the sound not yet played; the buffer is not touched by the output once
  // this returns.
  virtual void setPlaying(bool playing) = 0;
  // Drops the sound the output holds beyond the buffer, once stopped: a rewind does not
  // begin with the end of the last play.
  virtual void discardQueued() {}
  // Where the output was, once since the last call, while it plays sound.
  std::optional<HeardPosition> takeHeardPosition();

  // A damaged header can claim any rate; such sound is not played.
  static bool isPlayable(int sampleRate, int channels) {
    return sampleRate >= 1'000 && sampleRate <= 384'000 && channels >= 1 && channels <= 64;
  }

 protected:
  AudioOutput() = default;
  // Called once the output knows the format it plays.
  void setFormat(AudioFormat format);
  void reportHeard(HeardPosition heard);
  void forgetHeard();

 private:
  AudioFormat format_;
  std::unique_ptr<AudioBuffer> buffer_;
  std::mutex heardMutex_;
  std::optional<HeardPosition> heard_;
};

}  // namespace platform
