#include "platform/media/PacketQueue.h"

namespace platform {

void PacketQueue::push(ffmpeg::PacketPointer packet) {
  bytes_ += static_cast<std::size_t>(packet->size);
  packets_.push_back(std::move(packet));
}

ffmpeg::PacketPointer PacketQueue::pop() {
  if (packets_.empty()) return nullptr;
  ffmpeg::PacketPointer packet = std::move(packets_.front());
  packets_.pop_front();
  bytes_ -= static_cast<std::size_t>(packet->size);
  return packet;
}

void PacketQueue::clear() {
  packets_.clear();
  bytes_ = 0;
}

}  // namespace platform
