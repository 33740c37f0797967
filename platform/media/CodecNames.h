#pragma once

#include <string>

#include "platform/media/FfmpegPointers.h"

namespace platform {

// The name by which a stream's format is told to the user: FFmpeg's codec name, or the
// four-character code from the file when FFmpeg does not know the format at all.
std::string codecNameOf(const AVCodecParameters& parameters);

// Opens a decoder for the stream; throws DeviceError with `textForMissingDecoder` when
// FFmpeg has none for it or cannot start it.
ffmpeg::CodecContextPointer openDecoder(const AVStream& stream, const std::string& textForMissingDecoder);

}  // namespace platform
