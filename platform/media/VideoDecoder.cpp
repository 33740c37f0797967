#include "platform/media/VideoDecoder.h"

#include <algorithm>

#include "platform/media/CodecNames.h"
#include "platform/media/DeviceTexts.h"

namespace platform {

namespace {

constexpr ClipTime usualFrameInterval{40'000};
// The span a real clip's picture can last: from a fast camera's to a slide show's. Damaged
// headers claim rates far outside it (15 pictures in 2^30 seconds); a picture would then
// stand still for years, so such a stated duration is not believed.
constexpr ClipTime shortestFrameInterval{1'000};
constexpr ClipTime longestFrameInterval{10'000'000};

bool isUsable(AVRational rate) { return rate.num > 0 && rate.den > 0; }

bool isPlausible(ClipTime interval) { return interval >= shortestFrameInterval && interval <= longestFrameInterval; }

// How long a picture stays when neither the frame nor the packet says: one period of the
// stream's frame rate, or the usual period when the rate stored is not a real one.
ClipTime frameIntervalOf(const AVStream& stream) {
  const AVRational rate = isUsable(stream.avg_frame_rate) ? stream.avg_frame_rate : stream.r_frame_rate;
  if (!isUsable(rate)) return usualFrameInterval;
  const ClipTime interval{av_rescale(1'000'000, rate.den, rate.num)};
  return isPlausible(interval) ? interval : usualFrameInterval;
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

bool VideoDecoder::send(const AVPacket& packet) {
  if (avcodec_send_packet(codec_.get(), &packet) < 0) return false;
  notePresentationSlot(packet);
  return true;
}

void VideoDecoder::notePresentationSlot(const AVPacket& packet) {
  if (packet.pts != AV_NOPTS_VALUE || packet.dts == AV_NOPTS_VALUE) return;
  const auto later = std::upper_bound(presentationSlots_.begin(), presentationSlots_.end(), packet.dts);
  presentationSlots_.insert(later, packet.dts);
}

// A picture without a presentation stamp of its own takes the earliest slot not yet
// taken. Slots of packets that gave no picture (damage, or pictures before the first key
// frame) are dropped once they lie further back than the decoder can hold pictures.
std::int64_t VideoDecoder::presentationStampOf(const AVFrame& frame) {
  const std::int64_t bestEffort = frame.best_effort_timestamp;
  if (frame.pts != AV_NOPTS_VALUE || presentationSlots_.empty() || bestEffort == AV_NOPTS_VALUE) return bestEffort;
  const int heldPictures = std::max(codec_->has_b_frames, 0) + std::max(codec_->thread_count, 1) + 1;
  const std::int64_t reach = toStreamTimestamp(frameInterval_ * heldPictures, timeBase_);
  while (presentationSlots_.size() > 1 && presentationSlots_.front() < bestEffort - reach)
    presentationSlots_.pop_front();
  const std::int64_t slot = presentationSlots_.front();
  presentationSlots_.pop_front();
  return slot;
}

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
  const std::int64_t timestamp = presentationStampOf(*frame);
  const ClipTime duration = durationOf(*frame);
  const ClipTime stamped =
      timestamp != AV_NOPTS_VALUE ? toClipTime(timestamp, timeBase_) : nextExpectedTime_.value_or(ClipTime{0});
  const ClipTime time = continuity_.place(stamped, duration);
  nextExpectedTime_ = stamped + duration;
  return DecodedPicture{std::move(frame), time, duration};
}

ClipTime VideoDecoder::durationOf(const AVFrame& frame) const {
  const std::int64_t stored = frameDurationInTimeBase(frame);
  const ClipTime duration = stored > 0 ? toClipTime(stored, timeBase_) : ClipTime{0};
  return duration > ClipTime{0} && duration <= longestFrameInterval ? duration : frameInterval_;
}

void VideoDecoder::restart() {
  avcodec_flush_buffers(codec_.get());
  presentationSlots_.clear();
  nextExpectedTime_.reset();
  continuity_.restart();
  endSent_ = false;
  finished_ = false;
}

}  // namespace platform
