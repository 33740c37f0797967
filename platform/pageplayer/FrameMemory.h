#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::page_player {

// The memory a page's player leaves its pictures in for the shell: two slots of the same
// size, shared through a descriptor. The player writes a picture into a slot the shell has
// released and says so; the shell shows it from there and releases the slot it showed before.
// Pictures are 32-bit pixels, blue, green, red and a fourth byte, line after line.
class FrameMemory {
 public:
  static constexpr int slotCount = 2;
  // The largest picture a slot holds; a larger area is shown from a smaller picture.
  static constexpr int largestSide = 2048;
  static constexpr std::size_t slotBytes = std::size_t{largestSide} * largestSide * 4;

  // Makes the memory (for the shell); throws std::system_error when the system cannot.
  static FrameMemory create();
  // Maps memory made by the shell (for the player), writable.
  static FrameMemory attach(int descriptor);

  FrameMemory(FrameMemory&& other) noexcept;
  FrameMemory& operator=(FrameMemory&&) = delete;
  ~FrameMemory();

  int descriptor() const { return descriptor_; }
  std::uint8_t* slot(int index) const { return base_ + std::size_t(index) * slotBytes; }
  // Whether a picture of this shape lies within one slot.
  static bool fits(long long width, long long height, long long stride);

 private:
  FrameMemory(int descriptor, std::uint8_t* base) : descriptor_(descriptor), base_(base) {}

  int descriptor_;
  std::uint8_t* base_;
};

}  // namespace platform::page_player
