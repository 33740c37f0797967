#pragma once

#include <optional>
#include <string>

#include "platform/media/AudioChunk.h"
#include "platform/media/AudioFormat.h"
#include "platform/media/FfmpegPointers.h"
#include "platform/media/TimestampContinuity.h"

namespace platform {

// Decodes the sound stream of a clip and converts it to the audio device's format.
class AudioDecoder {
 public:
  // Throws DeviceError naming the format when FFmpeg has no decoder for it.
  AudioDecoder(const AVStream& stream, ClipTime clipStart, const AudioFormat& output, const std::string& path);

  // False when the decoder cannot take this packet; such packets are skipped.
  bool send(const AVPacket& packet);
  void sendEnd();
  // The next piece of sound, or nothing when the decoder needs more input or has given out all.
  std::optional<AudioChunk> receive();
  bool finished() const { return finished_; }
  void restart();

 private:
  bool prepareResampler(const AVFrame& frame);
  std::optional<AudioChunk> convert(const AVFrame& frame);

  ffmpeg::CodecContextPointer codec_;
  ffmpeg::ResamplerPointer resampler_;
  AudioFormat output_;
  AVRational timeBase_;
  int resamplerInputFormat_ = -1;
  int resamplerInputRate_ = 0;
  int resamplerInputChannels_ = 0;
  std::optional<ClipTime> nextExpectedTime_;
  TimestampContinuity continuity_;
  bool endSent_ = false;
  bool finished_ = false;
};

}  // namespace platform
