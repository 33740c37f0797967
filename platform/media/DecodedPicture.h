#pragma once

#include "platform/media/ClipTime.h"
#include "platform/media/FfmpegPointers.h"

namespace platform {

// One decoded picture with the span of the clip's time line during which it is shown.
struct DecodedPicture {
  ffmpeg::FramePointer frame;
  ClipTime time{0};
  ClipTime duration{0};

  ClipTime endTime() const { return time + duration; }
};

}  // namespace platform
