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
  struct ScalerKey {
    int sourceWidth = 0;
    int sourceHeight = 0;
    int sourceFormat = -1;
    int width = 0;
    int height = 0;
    int flags = 0;
    bool operator==(const ScalerKey&) const = default;
  };

  ffmpeg::ScalerPointer scaler_;
  ScalerKey scalerKey_;  // what scaler_ was made for
};

}  // namespace platform
