#pragma once

#include <memory>
#include <optional>

#include "platform/media/AudioDecoder.h"
#include "platform/media/ClipFile.h"
#include "platform/media/PacketQueue.h"
#include "platform/media/TimestampContinuity.h"
#include "platform/media/VideoDecoder.h"

namespace platform {

// Reads a clip file and hands out its pictures and its sound in order, each from its own
// decoder. Packets of one stream read while looking for the other wait in a queue of
// bounded size, so a badly interleaved file cannot fill the memory.
class ClipDecoder {
 public:
  // Either decoder may be missing: no picture stream, or sound that is not to be decoded.
  ClipDecoder(std::unique_ptr<ClipFile> file, std::unique_ptr<VideoDecoder> video, std::unique_ptr<AudioDecoder> audio);

  ClipFile& file() { return *file_; }
  bool hasPicture() const { return video_ != nullptr; }
  bool decodesSound() const { return audio_ != nullptr; }

  // The next picture; nothing once all are given out, or when `packetLimit` packets were
  // read without one.
  std::optional<DecodedPicture> nextPicture(int packetLimit = noPacketLimit);
  // The next piece of sound; nothing once all is given out, or for now while the picture
  // has too many packets waiting.
  std::optional<AudioChunk> nextSound();
  bool pictureFinished() const { return !video_ || video_->finished(); }
  bool soundFinished() const { return !audio_ || audio_->finished(); }

  // A clip whose sound is not decoded still lasts as long as its sound: the end of the
  // latest sound packet read so far, and reading on, dropping packets, until it reaches `time`.
  ClipTime undecodedSoundEndTime() const { return undecodedSoundEnd_; }
  void skipInputUntil(ClipTime time);
  bool inputEnded() const { return inputEnded_; }

  // Goes back to the start of the clip; false when the file cannot seek there.
  bool rewind();

  static constexpr int noPacketLimit = -1;

 private:
  void readPacket();
  void noteUndecodedSound(const AVPacket& packet);

  std::unique_ptr<ClipFile> file_;
  std::unique_ptr<VideoDecoder> video_;
  std::unique_ptr<AudioDecoder> audio_;
  PacketQueue videoPackets_;
  PacketQueue audioPackets_;
  bool inputEnded_ = false;
  TimestampContinuity undecodedSoundContinuity_;
  ClipTime undecodedSoundEnd_{0};
};

}  // namespace platform
