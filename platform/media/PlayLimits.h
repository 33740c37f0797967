#pragma once

#include "platform/media/ClipTime.h"

// Rules every play of a clip keeps, shared by the device and by the survey that foretells a
// play's length, so that both find the same end.
namespace platform::play_limits {

// How far into an unreadable start of a clip the first picture is looked for.
inline constexpr int firstPicturePacketLimit = 10'000;
// A play lasts at least this long, so that a caller playing again on every notice does
// not spin on a clip of no length.
inline constexpr ClipTime shortestPlay{40'000};

}  // namespace platform::play_limits
