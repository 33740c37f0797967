#include "platform/media/CodecNames.h"

#include <algorithm>
#include <thread>

#include "platform/media/DeviceError.h"

namespace platform {

namespace {

constexpr int smallPicturePixels = 640 * 480;

}  // namespace

std::string codecNameOf(const AVCodecParameters& parameters) {
  if (parameters.codec_id != AV_CODEC_ID_NONE) return avcodec_get_name(parameters.codec_id);
  char fourCharacterCode[AV_FOURCC_MAX_STRING_SIZE] = {};
  av_fourcc_make_string(fourCharacterCode, parameters.codec_tag);
  return fourCharacterCode;
}

ffmpeg::CodecContextPointer openDecoder(const AVStream& stream, const std::string& textForMissingDecoder) {
  const AVCodec* decoder = avcodec_find_decoder(stream.codecpar->codec_id);
  if (decoder == nullptr) throw DeviceError(textForMissingDecoder);
  ffmpeg::CodecContextPointer context{avcodec_alloc_context3(decoder)};
  if (!context || avcodec_parameters_to_context(context.get(), stream.codecpar) < 0)
    throw DeviceError(textForMissingDecoder);
  context->pkt_timebase = stream.time_base;
  // A few threads speed up the large modern formats; the old disc formats ignore it. A small
  // picture (the about window's emblem, a lesson clip) decodes in a fraction of a frame's time
  // on one thread, and more would only wake, each of them, for every frame.
  const int pixels = stream.codecpar->width * stream.codecpar->height;
  const bool small = pixels > 0 && pixels <= smallPicturePixels;
  context->thread_count = small ? 1 : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 4U));
  if (avcodec_open2(context.get(), decoder, nullptr) < 0) throw DeviceError(textForMissingDecoder);
  return context;
}

}  // namespace platform
