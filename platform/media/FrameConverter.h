#pragma once

#include <QImage>
#include <QSize>

#include "platform/media/FfmpegPointers.h"

namespace platform {

// Turns decoded pictures into images for the screen, scaled to the size they are shown at.
class FrameConverter {
 public:
  // A null image when the picture cannot be converted.
  QImage convert(const AVFrame& frame, QSize size);

 private:
  ffmpeg::ScalerPointer scaler_;
};

}  // namespace platform
