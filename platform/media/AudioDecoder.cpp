#include "platform/media/AudioDecoder.h"

#include "platform/media/CodecNames.h"
#include "platform/media/DeviceTexts.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace platform {

namespace {

// The frame's channel layout, or the usual one for its channel count when the file
// does not say which channel is which.
AVChannelLayout layoutOf(const AVFrame& frame) {
  AVChannelLayout layout{};
  if (frame.ch_layout.order != AV_CHANNEL_ORDER_UNSPEC && av_channel_layout_copy(&layout, &frame.ch_layout) >= 0)
    return layout;
  av_channel_layout_default(&layout, frame.ch_layout.nb_channels);
  return layout;
}

}  // namespace

AudioDecoder::AudioDecoder(const AVStream& stream, ClipTime clipStart, const AudioFormat& output,
                           const std::string& path)
    : codec_(openDecoder(stream, device_texts::noAudioDecoder(codecNameOf(*stream.codecpar), path))),
      output_(output),
      timeBase_(stream.time_base),
      continuity_(clipStart) {}

bool AudioDecoder::send(const AVPacket& packet) { return avcodec_send_packet(codec_.get(), &packet) >= 0; }

void AudioDecoder::sendEnd() {
  if (endSent_) return;
  avcodec_send_packet(codec_.get(), nullptr);
  endSent_ = true;
}

std::optional<AudioChunk> AudioDecoder::receive() {
  ffmpeg::FramePointer frame{av_frame_alloc()};
  while (!finished_ && frame) {
    const int received = avcodec_receive_frame(codec_.get(), frame.get());
    if (received < 0) {
      finished_ = endSent_ || received == AVERROR_EOF;
      return std::nullopt;
    }
    if (auto chunk = convert(*frame)) return chunk;
    av_frame_unref(frame.get());  // a frame that cannot be converted is skipped
  }
  return std::nullopt;
}

bool AudioDecoder::prepareResampler(const AVFrame& frame) {
  const bool unchanged = resampler_ && frame.format == resamplerInputFormat_ &&
                         frame.sample_rate == resamplerInputRate_ &&
                         frame.ch_layout.nb_channels == resamplerInputChannels_;
  if (unchanged) return true;
  resampler_.reset();
  if (frame.sample_rate <= 0 || frame.ch_layout.nb_channels <= 0) return false;
  AVChannelLayout inputLayout = layoutOf(frame);
  AVChannelLayout outputLayout{};
  av_channel_layout_default(&outputLayout, output_.channels);
  SwrContext* resampler = nullptr;
  const int configured =
      swr_alloc_set_opts2(&resampler, &outputLayout, AV_SAMPLE_FMT_S16, output_.sampleRate, &inputLayout,
                          static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
  av_channel_layout_uninit(&inputLayout);
  av_channel_layout_uninit(&outputLayout);
  resampler_.reset(resampler);
  if (configured < 0 || swr_init(resampler_.get()) < 0) {
    resampler_.reset();
    return false;
  }
  resamplerInputFormat_ = frame.format;
  resamplerInputRate_ = frame.sample_rate;
  resamplerInputChannels_ = frame.ch_layout.nb_channels;
  return true;
}

std::optional<AudioChunk> AudioDecoder::convert(const AVFrame& frame) {
  if (frame.nb_samples <= 0 || !prepareResampler(frame)) return std::nullopt;
  const std::int64_t pending = swr_get_delay(resampler_.get(), frame.sample_rate);
  const int capacity =
      static_cast<int>(av_rescale_rnd(pending + frame.nb_samples, output_.sampleRate, frame.sample_rate, AV_ROUND_UP));
  AudioChunk chunk;
  chunk.samples.resize(static_cast<std::size_t>(capacity) * output_.bytesPerFrame());
  std::uint8_t* destination[] = {chunk.samples.data()};
  const int converted = swr_convert(resampler_.get(), destination, capacity,
                                    const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples);
  if (converted <= 0) return std::nullopt;
  chunk.samples.resize(static_cast<std::size_t>(converted) * output_.bytesPerFrame());
  const std::int64_t timestamp = frame.best_effort_timestamp;
  const ClipTime stamped =
      timestamp != AV_NOPTS_VALUE ? toClipTime(timestamp, timeBase_) : nextExpectedTime_.value_or(ClipTime{0});
  chunk.duration = output_.durationOf(chunk.samples.size());
  chunk.time = continuity_.place(stamped, chunk.duration);
  nextExpectedTime_ = stamped + chunk.duration;
  return chunk;
}

void AudioDecoder::restart() {
  avcodec_flush_buffers(codec_.get());
  resampler_.reset();  // drops the samples it still holds from before the jump
  nextExpectedTime_.reset();
  continuity_.restart();
  endSent_ = false;
  finished_ = false;
}

}  // namespace platform
