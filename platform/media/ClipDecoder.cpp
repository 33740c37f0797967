#include "platform/media/ClipDecoder.h"

#include <algorithm>

namespace platform {

namespace {

// How much of one stream may wait while the other is looked for.
constexpr std::size_t waitingPacketBytesLimit = 16 * 1024 * 1024;

}  // namespace

ClipDecoder::ClipDecoder(std::unique_ptr<ClipFile> file, std::unique_ptr<VideoDecoder> video,
                         std::unique_ptr<AudioDecoder> audio)
    : file_(std::move(file)),
      video_(std::move(video)),
      audio_(std::move(audio)),
      undecodedSoundContinuity_(file_->startTime()) {}

std::optional<DecodedPicture> ClipDecoder::nextPicture(int packetLimit) {
  if (!video_) return std::nullopt;
  for (int packetsRead = 0;;) {
    if (auto picture = video_->receive()) return picture;
    if (video_->finished()) return std::nullopt;
    if (auto packet = videoPackets_.pop()) {
      video_->send(*packet);
    } else if (inputEnded_) {
      video_->sendEnd();
    } else if (packetLimit != noPacketLimit && packetsRead++ >= packetLimit) {
      return std::nullopt;
    } else {
      readPacket();
    }
  }
}

std::optional<AudioChunk> ClipDecoder::nextSound() {
  if (!audio_) return std::nullopt;
  for (;;) {
    if (auto chunk = audio_->receive()) return chunk;
    if (audio_->finished()) return std::nullopt;
    if (auto packet = audioPackets_.pop()) {
      audio_->send(*packet);
    } else if (inputEnded_) {
      audio_->sendEnd();
    } else if (videoPackets_.bytes() > waitingPacketBytesLimit) {
      return std::nullopt;
    } else {
      readPacket();
    }
  }
}

void ClipDecoder::skipInputUntil(ClipTime time) {
  while (!inputEnded_ && undecodedSoundEnd_ < time) readPacket();
}

void ClipDecoder::readPacket() {
  ffmpeg::PacketPointer packet{av_packet_alloc()};
  if (!packet || !file_->read(*packet)) {
    inputEnded_ = true;
    return;
  }
  const AVStream* video = file_->videoStream();
  const AVStream* audio = file_->audioStream();
  const bool isSound = audio != nullptr && packet->stream_index == audio->index;
  if (video_ && video != nullptr && packet->stream_index == video->index) {
    videoPackets_.push(std::move(packet));
  } else if (isSound && audio_) {
    audioPackets_.push(std::move(packet));
    // The oldest sound is dropped rather than the memory filled: it plays with a gap.
    while (audioPackets_.bytes() > waitingPacketBytesLimit) audioPackets_.pop();
  } else if (isSound) {
    noteUndecodedSound(*packet);
  }
}

void ClipDecoder::noteUndecodedSound(const AVPacket& packet) {
  const std::int64_t timestamp = packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
  if (timestamp == AV_NOPTS_VALUE) return;
  const AVRational timeBase = file_->audioStream()->time_base;
  const ClipTime duration = toClipTime(std::max<std::int64_t>(packet.duration, 0), timeBase);
  const ClipTime time = undecodedSoundContinuity_.place(toClipTime(timestamp, timeBase), duration);
  undecodedSoundEnd_ = std::max(undecodedSoundEnd_, time + duration);
}

bool ClipDecoder::rewind() {
  videoPackets_.clear();
  audioPackets_.clear();
  if (video_) video_->restart();
  if (audio_) audio_->restart();
  inputEnded_ = false;
  undecodedSoundContinuity_.restart();
  undecodedSoundEnd_ = ClipTime{0};
  return file_->seekToStart();
}

}  // namespace platform
