#include "platform/system/SharedPageCell.h"

#include <atomic>
#include <bit>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr off_t cellSize = 4;

bool ownedByUs(int descriptor) {
  struct stat status {};
  if (fstat(descriptor, &status) != 0) return false;
  return status.st_uid == geteuid() && (status.st_mode & 077) == 0;
}

bool validSuffix(const std::string& suffix) {
  if (suffix.empty() || suffix.size() > 32) return false;
  for (const char c : suffix)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
      return false;
  return true;
}

// True while another process holds the cell; tried without waiting.
bool heldByOthers(int descriptor) {
  if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) return false;
  return true;
}

void* mapCell(int descriptor) {
  void* view = mmap(nullptr, cellSize, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
  return view == MAP_FAILED ? nullptr : view;
}

std::int32_t toLittleEndian(std::int32_t value) {
  if constexpr (std::endian::native == std::endian::little) return value;
  const auto u = static_cast<std::uint32_t>(value);
  return static_cast<std::int32_t>((u >> 24) | ((u >> 8) & 0xFF00) | ((u << 8) & 0xFF0000) | (u << 24));
}

}  // namespace

std::string SharedPageCell::objectName() {
  std::string name = "/ulix-sm-" + std::to_string(geteuid());
  if (const char* suffix = std::getenv("ULIX_PAGE_CELL"); suffix && validSuffix(suffix)) name += "-" + std::string(suffix);
  return name;
}

std::unique_ptr<SharedPageCell> SharedPageCell::create() {
  const std::string name = objectName();
  const int descriptor = shm_open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor < 0) return nullptr;
  if (!ownedByUs(descriptor)) {
    close(descriptor);
    return nullptr;
  }
  if (!heldByOthers(descriptor)) {
    // Nobody holds it: it is new, or left behind by a shell that was killed. Start at zero.
    if (ftruncate(descriptor, 0) != 0 || ftruncate(descriptor, cellSize) != 0) {
      close(descriptor);
      return nullptr;
    }
  }
  return holdAndMap(descriptor);
}

std::unique_ptr<SharedPageCell> SharedPageCell::open() {
  const std::string name = objectName();
  const int descriptor = shm_open(name.c_str(), O_RDWR | O_CLOEXEC, 0);
  if (descriptor < 0) return nullptr;
  struct stat status {};
  if (!ownedByUs(descriptor) || fstat(descriptor, &status) != 0 || status.st_size < cellSize) {
    close(descriptor);
    return nullptr;
  }
  if (!heldByOthers(descriptor)) {
    // Left behind by a shell that ended without removing it: there is no cell.
    shm_unlink(name.c_str());
    close(descriptor);
    return nullptr;
  }
  return holdAndMap(descriptor);
}

// From here on the process is one of the cell's holders (an exclusive lock, if it had one,
// becomes shared); the descriptor is closed when that fails.
std::unique_ptr<SharedPageCell> SharedPageCell::holdAndMap(int descriptor) {
  void* view = flock(descriptor, LOCK_SH) == 0 ? mapCell(descriptor) : nullptr;
  if (!view) {
    close(descriptor);
    return nullptr;
  }
  return std::unique_ptr<SharedPageCell>(new SharedPageCell(descriptor, view));
}

SharedPageCell::~SharedPageCell() {
  munmap(view_, cellSize);
  // The last holder removes the object, so that no cell outlives its processes.
  if (!heldByOthers(descriptor_)) shm_unlink(objectName().c_str());
  close(descriptor_);
}

std::int32_t SharedPageCell::read() const {
  return toLittleEndian(std::atomic_ref<std::int32_t>(*static_cast<std::int32_t*>(view_)).load(std::memory_order_relaxed));
}

void SharedPageCell::write(std::int32_t pageNumber) {
  std::atomic_ref<std::int32_t>(*static_cast<std::int32_t*>(view_)).store(toLittleEndian(pageNumber),
                                                                          std::memory_order_relaxed);
}

}  // namespace platform
