#include "platform/media/VideoDecoder.h"

#include <algorithm>

#include "platform/media/CodecNames.h"
#include "platform/media/DeviceTexts.h"

namespace platform {

namespace {

constexpr ClipTime usualFrameInterval{40'000};

bool isUsable(AVRational rate) { return rate.num > 0 && rate.den > 0; }

// How long a picture stays when neither the frame nor the packet says: one period of the
// stream's frame rate, kept within sane bounds because some containers store odd rates.
ClipTime frameIntervalOf(const AVStream& stream) {
  const AVRational rate = isUsable(stream.avg_frame_rate) ? stream.avg_frame_rate : stream.r_frame_rate;
  if (!isUsable(rate)) return usualFrameInterval;
  const ClipTime interval{av_rescale(1'000'000, rate.den, rate.num)};
  return std::clamp(interval, ClipTime{1'000}, ClipTime{10'000'000});
}

std::int64_t frameDurationInTimeBase(const AVFrame& frame) {
#if LIBAVUTIL_VERSION_INT >= AV_VERSION_INT(57, 30, 100)
  return frame.duration;
#else
  return frame.pkt_duration;
#endif
}

}  // namespace

VideoDecoder::VideoDecoder(const AVStream& stream, ClipTime clipStart, const std::string& path)
    : codec_(openDecoder(stream, device_texts::noVideoDecoder(codecNameOf(*stream.codecpar), path))),
      timeBase_(stream.time_base),
      frameInterval_(frameIntervalOf(stream)),
      continuity_(clipStart) {}

bool VideoDecoder::send(const AVPacket& packet) { return avcodec_send_packet(codec_.get(), &packet) >= 0; }

void VideoDecoder::sendEnd() {
  if (endSent_) return;
  avcodec_send_packet(codec_.get(), nullptr);
  endSent_ = true;
}

std::optional<DecodedPicture> VideoDecoder::receive() {
  if (finished_) return std::nullopt;
  ffmpeg::FramePointer frame{av_frame_alloc()};
  if (!frame) return std::nullopt;
  const int received = avcodec_receive_frame(codec_.get(), frame.get());
  if (received < 0) {
    // Once the end is sent, anything but a picture means no more will come.
    finished_ = endSent_ || received == AVERROR_EOF;
    return std::nullopt;
  }
  const std::int64_t timestamp = frame->best_effort_timestamp;
  const ClipTime duration = durationOf(*frame);
  const ClipTime stamped =
      timestamp != AV_NOPTS_VALUE ? toClipTime(timestamp, timeBase_) : nextExpectedTime_.value_or(ClipTime{0});
  const ClipTime time = continuity_.place(stamped, duration);
  nextExpectedTime_ = stamped + duration;
  return DecodedPicture{std::move(frame), time, duration};
}

ClipTime VideoDecoder::durationOf(const AVFrame& frame) const {
  const std::int64_t duration = frameDurationInTimeBase(frame);
  return duration > 0 ? toClipTime(duration, timeBase_) : frameInterval_;
}

void VideoDecoder::restart() {
  avcodec_flush_buffers(codec_.get());
  nextExpectedTime_.reset();
  continuity_.restart();
  endSent_ = false;
  finished_ = false;
}

}  // namespace platform
