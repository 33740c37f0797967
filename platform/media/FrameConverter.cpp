#include "platform/media/FrameConverter.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <cstdint>

namespace platform {

namespace {

// FFmpeg's scaler writes whole vector blocks, past the end of a line and of the last line
// when the buffer is tightly sized, so lines are padded to its widest block and the
// buffer has a spare line.
constexpr int lineAlignment = 64;

int paddedStride(int width) { return (width * 4 + lineAlignment - 1) / lineAlignment * lineAlignment; }

void freeImageBuffer(void* buffer) { av_free(buffer); }

}  // namespace

QImage FrameConverter::convert(const AVFrame& frame, QSize size) {
  const auto sourceFormat = static_cast<AVPixelFormat>(frame.format);
  const AVPixFmtDescriptor* description = av_pix_fmt_desc_get(sourceFormat);
  if (size.isEmpty() || frame.width <= 0 || frame.height <= 0 || description == nullptr) return {};
  // Averaging over the source pixels keeps fine lines of a reduced picture; enlarging needs
  // the smoother curve.
  const bool reduces = size.width() <= frame.width && size.height() <= frame.height;
  // The scaler is kept while what it was made for stays the same. FFmpeg's own cache cannot
  // tell: it compares the flags it changed itself (an odd width gets full chroma), and made a
  // new scaler for every picture of the about window's 75-pixel emblem.
  const ScalerKey key{frame.width, frame.height, sourceFormat, size.width(), size.height(),
                      reduces ? SWS_AREA : SWS_BICUBIC};
  if (!scaler_ || !(key == scalerKey_)) {
    scaler_.reset(sws_getContext(key.sourceWidth, key.sourceHeight, sourceFormat, key.width, key.height,
                                 AV_PIX_FMT_BGRA, key.flags, nullptr, nullptr, nullptr));
    scalerKey_ = key;
  }
  if (!scaler_) return {};
  const int stride = paddedStride(size.width());
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(static_cast<std::size_t>(stride) * (size.height() + 1)));
  if (buffer == nullptr) return {};
  // Pictures that carry transparency keep it, so the panel shows through where they are clear.
  const bool transparent = (description->flags & AV_PIX_FMT_FLAG_ALPHA) != 0;
  QImage image(buffer, size.width(), size.height(), stride, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32,
               &freeImageBuffer, buffer);
  std::uint8_t* const destination[4] = {buffer, nullptr, nullptr, nullptr};
  const int destinationStride[4] = {stride, 0, 0, 0};
  const int lines =
      sws_scale(scaler_.get(), frame.data, frame.linesize, 0, frame.height, destination, destinationStride);
  return lines > 0 ? image : QImage{};
}

}  // namespace platform
