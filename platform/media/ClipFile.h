#pragma once

#include <atomic>
#include <string>

#include "platform/media/ClipTime.h"
#include "platform/media/FfmpegPointers.h"

namespace platform {

// A local clip file opened for reading packets: its kind is taken from its content, only
// the common audio and video containers are accepted, and only the best picture stream
// and the best sound stream are read.
class ClipFile {
 public:
  // Throws DeviceError with the text for the user when the file cannot be played.
  explicit ClipFile(const std::string& path);
  ClipFile(const ClipFile&) = delete;
  ClipFile& operator=(const ClipFile&) = delete;

  const std::string& path() const { return path_; }
  AVStream* videoStream() const;  // nullptr when the clip has no picture
  AVStream* audioStream() const;  // nullptr when the clip has no sound
  ClipTime startTime() const;
  ClipTime duration() const;  // zero when the container does not say

  // Reads the next packet of the chosen streams; false at the end of the input, on a
  // read error (the clip ends where it cannot be read) or once interrupted.
  bool read(AVPacket& packet);
  bool seekToStart();

  // Makes a read in progress, and every later one, return at once. Safe from any thread.
  void interrupt();

 private:
  static int isInterrupted(void* clipFile);
  void checkIsPlayableFile() const;
  void openContainer();
  void chooseStreams();

  std::string path_;
  std::atomic<bool> interrupted_{false};
  ffmpeg::FormatContextPointer format_;
  int videoIndex_ = -1;
  int audioIndex_ = -1;
};

}  // namespace platform
