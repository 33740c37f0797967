#include "platform/system/SharedPageCell.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr off_t cellSize = 4;

bool privateObject(const struct stat& status) {
  return S_ISREG(status.st_mode) && status.st_uid == geteuid() && (status.st_mode & 077) == 0;
}

// The user's runtime folder, where nobody else can create a name: only a folder of the
// user's own that nobody else may enter.
bool fitRuntimeFolder(const char* folder) {
  struct stat status {};
  return folder && folder[0] == '/' && stat(folder, &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == geteuid() && (status.st_mode & 07777) == 0700;
}

// Without a fit runtime folder, a 0700 folder of the user's own in the user's cache folder
// ($XDG_CACHE_HOME, else ~/.cache), made so when missing: never a folder others may create
// names in, such as /dev/shm, where another user could take the cell's name first. Empty when
// there is no such folder to be had.
std::string fallbackFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  std::string base;
  if (cache && cache[0] == '/') {
    base = cache;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    base = std::string(home) + "/.cache";
  }
  mkdir(base.c_str(), 0700);
  const std::string folder = base + "/ulix";
  mkdir(folder.c_str(), 0700);
  struct stat status {};
  if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid() ||
      (status.st_mode & 07777) != 0700)
    return {};
  return folder;
}

bool validSuffix(const std::string& suffix) {
  if (suffix.empty() || suffix.size() > 32) return false;
  for (const char c : suffix)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
      return false;
  return true;
}

// Names on stderr an object in the cell's place that the user could not have made, so that
// the person who sees "MapFileError" learns what to remove.
void reportForeignObject(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return;
  const char* kind = S_ISLNK(status.st_mode) ? "ссылка" : S_ISDIR(status.st_mode) ? "папка" : "файл";
  std::fprintf(stderr, "Место ячейки страницы %s занято чужим объектом (%s, владелец %u, права %04o); удалите его.\n",
               path.c_str(), kind, static_cast<unsigned>(status.st_uid), static_cast<unsigned>(status.st_mode & 07777));
}

// Opens the object in the cell's place without following a link; refused and named on
// stderr unless it is the user's own private object.
int openPrivate(const std::string& path, int flags) {
  const int descriptor = ::open(path.c_str(), flags | O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  if (descriptor < 0) {
    if (errno != ENOENT) reportForeignObject(path);
    return -1;
  }
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !privateObject(status)) {
    reportForeignObject(path);
    close(descriptor);
    return -1;
  }
  return descriptor;
}

// True while another process holds the cell; tried without waiting.
bool heldByOthers(int descriptor) { return flock(descriptor, LOCK_EX | LOCK_NB) != 0; }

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

std::string SharedPageCell::path() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string folder = fitRuntimeFolder(runtime) ? std::string(runtime) : fallbackFolder();
  if (folder.empty()) return {};
  std::string name = folder + "/ulix-sm-" + std::to_string(geteuid());
  if (const char* suffix = std::getenv("ULIX_PAGE_CELL"); suffix && validSuffix(suffix)) name.append("-").append(suffix);
  return name;
}

std::unique_ptr<SharedPageCell> SharedPageCell::create() {
  const std::string name = path();
  if (name.empty()) return nullptr;
  const int descriptor = openPrivate(name, O_CREAT);
  if (descriptor < 0) return nullptr;
  if (!heldByOthers(descriptor)) {
    // Nobody holds it: it is new, or left behind by a shell that was killed. Start at zero.
    // Its page is allocated now, so that a full runtime folder refuses the cell here instead
    // of ending the program with a bus error at its first write.
    if (ftruncate(descriptor, 0) != 0 || posix_fallocate(descriptor, 0, cellSize) != 0) {
      close(descriptor);
      return nullptr;
    }
  }
  return holdAndMap(descriptor, name);
}

std::unique_ptr<SharedPageCell> SharedPageCell::open() {
  const std::string name = path();
  if (name.empty()) return nullptr;
  const int descriptor = openPrivate(name, 0);
  if (descriptor < 0) return nullptr;
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || status.st_size < cellSize) {
    close(descriptor);
    return nullptr;
  }
  if (!heldByOthers(descriptor)) {
    // Left behind by a shell that ended without removing it: there is no cell.
    unlink(name.c_str());
    close(descriptor);
    return nullptr;
  }
  return holdAndMap(descriptor, name);
}

// From here on the process is one of the cell's holders (an exclusive lock, if it had one,
// becomes shared); the descriptor is closed when that fails.
std::unique_ptr<SharedPageCell> SharedPageCell::holdAndMap(int descriptor, const std::string& path) {
  void* view = flock(descriptor, LOCK_SH) == 0 ? mapCell(descriptor) : nullptr;
  if (!view) {
    close(descriptor);
    return nullptr;
  }
  return std::unique_ptr<SharedPageCell>(new SharedPageCell(descriptor, view, path));
}

SharedPageCell::~SharedPageCell() {
  munmap(view_, cellSize);
  // The last holder removes the object, so that no cell outlives its processes.
  if (!heldByOthers(descriptor_)) unlink(path_.c_str());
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
