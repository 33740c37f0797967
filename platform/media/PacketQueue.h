#pragma once

#include <cstddef>
#include <deque>

#include "platform/media/FfmpegPointers.h"

namespace platform {

// Packets read from the file that wait for their decoder, with the memory they hold.
class PacketQueue {
 public:
  void push(ffmpeg::PacketPointer packet);
  ffmpeg::PacketPointer pop();  // nullptr when empty
  void clear();
  bool empty() const { return packets_.empty(); }
  std::size_t bytes() const { return bytes_; }

 private:
  std::deque<ffmpeg::PacketPointer> packets_;
  std::size_t bytes_ = 0;
};

}  // namespace platform
