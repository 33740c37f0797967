#include "platform/pageplayer/FrameMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace platform::page_player {

namespace {

constexpr std::size_t totalBytes = FrameMemory::slotBytes * FrameMemory::slotCount;

std::uint8_t* map(int descriptor, int protection) {
  void* base = mmap(nullptr, totalBytes, protection, MAP_SHARED, descriptor, 0);
  if (base == MAP_FAILED) throw std::system_error(errno, std::generic_category(), "mmap");
  return static_cast<std::uint8_t*>(base);
}

}  // namespace

// The memory is sized once for the largest pictures; only the pages a picture touches take
// room, so a small clip costs what its pictures hold.
FrameMemory FrameMemory::create() {
  const int descriptor = memfd_create("ulix-page-clip", MFD_CLOEXEC);
  if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "memfd_create");
  if (ftruncate(descriptor, static_cast<off_t>(totalBytes)) != 0) {
    const int error = errno;
    close(descriptor);
    throw std::system_error(error, std::generic_category(), "ftruncate");
  }
  try {
    return FrameMemory(descriptor, map(descriptor, PROT_READ));
  } catch (...) {
    close(descriptor);
    throw;
  }
}

FrameMemory FrameMemory::attach(int descriptor) { return FrameMemory(descriptor, map(descriptor, PROT_READ | PROT_WRITE)); }

FrameMemory::FrameMemory(FrameMemory&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), base_(std::exchange(other.base_, nullptr)) {}

FrameMemory::~FrameMemory() {
  if (base_) munmap(base_, totalBytes);
  if (descriptor_ >= 0) close(descriptor_);
}

bool FrameMemory::fits(long long width, long long height, long long stride) {
  return width > 0 && height > 0 && width <= largestSide && height <= largestSide && stride >= width * 4 &&
         stride <= largestSide * 4LL && stride * height <= static_cast<long long>(slotBytes);
}

}  // namespace platform::page_player
