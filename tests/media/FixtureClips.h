#pragma once

#include <string>

namespace media_test {

// Small clips made with the ffmpeg command line on first use, in a folder of the test
// process that is removed at its end. Unless noted, the picture is 160 x 120 with its left
// half red and its right half blue, 15 frames a second, one second long.
enum class Clip {
  CinepakWithPcm,
  MicrosoftVideo1WithImaAdpcm,
  MjpegWithMsAdpcm,
  Mpeg4WithMp3,
  ZmbvPalette,             // 8-bit pictures with a palette
  QuickTimeGraphicsInMov,  // another container, also with a palette
  Mpeg4WithAacInMp4,
  SoundOnlyWav,
  RedThenGreen,         // Cinepak, no sound: red for half a second, then green
  Emblem,               // MJPEG 150 x 150, five frames at 25 a second
  TinyLoop,             // MJPEG 32 x 32, three frames at 25 a second
  JumpingTimestamps,    // MJPEG in Matroska: from the ninth frame on, stamped a minute later
  LateStartingPicture,  // MJPEG and PCM in Matroska: the picture stamped to start 30 s after the sound
  WidePixels,           // MPEG-4, 80 x 120 pixels twice as wide as high: seen as 160 x 120
};

const std::string& clipPath(Clip clip);

// A file name in the fixture folder, for files the tests make themselves.
std::string scratchPath(const std::string& name);

}  // namespace media_test
