#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/media/DecodedPicture.h"
#include "platform/media/TimestampContinuity.h"

namespace platform {

// Decodes the picture stream of a clip into pictures stamped with their time on the clip.
class VideoDecoder {
 public:
  // Throws DeviceError naming the format when FFmpeg has no decoder for it.
  // Times before `clipStart` plus a long gap are taken as damage; see TimestampContinuity.
  VideoDecoder(const AVStream& stream, ClipTime clipStart, const std::string& path);

  // False when the decoder cannot take this packet; such packets are skipped.
  bool send(const AVPacket& packet);
  // Tells the decoder the input has ended, so that it gives out the pictures it holds.
  void sendEnd();
  // The next picture, or nothing when the decoder needs more input or has given out all.
  std::optional<DecodedPicture> receive();
  bool finished() const { return finished_; }
  void restart();

 private:
  ClipTime durationOf(const AVFrame& frame) const;
  void notePresentationSlot(const AVPacket& packet);
  std::int64_t presentationStampOf(const AVFrame& frame);

  ffmpeg::CodecContextPointer codec_;
  AVRational timeBase_;
  ClipTime frameInterval_;
  std::optional<ClipTime> nextExpectedTime_;
  // The decoding stamps of packets sent without a presentation stamp, oldest first. A
  // file of pictures in decoding order (B-frames in AVI) stamps only that order; the
  // pictures come out reordered, later by the decoder's delay, and take these in turn.
  std::deque<std::int64_t> presentationSlots_;
  TimestampContinuity continuity_;
  bool endSent_ = false;
  bool finished_ = false;
};

}  // namespace platform
