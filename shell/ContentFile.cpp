#include "shell/ContentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace shell {

namespace {

std::optional<std::string> realPathOf(const std::string& path) {
  const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  if (!real) return std::nullopt;
  return std::string(real.get());
}

bool lies(const std::string& path, const std::string& folder) {
  const std::string prefix = folder.back() == '/' ? folder : folder + "/";
  return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0;
}

// The file the descriptor has open, as the system names it.
std::optional<std::string> openedPath(int descriptor) {
  char path[PATH_MAX];
  const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), path, sizeof path);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return std::nullopt;
  return std::string(path, static_cast<std::size_t>(length));
}

// At most limit bytes; nullopt when the file holds more (it may have grown since fstat).
std::optional<std::string> readAtMost(int descriptor, std::size_t limit) {
  std::string bytes(limit + 1, '\0');
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t count = read(descriptor, bytes.data() + filled, bytes.size() - filled);
    if (count < 0) return std::nullopt;
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  if (filled > limit) return std::nullopt;
  bytes.resize(filled);
  return bytes;
}

}  // namespace

std::optional<std::string> readContentFile(const std::string& contentRoot, const std::string& relativePath,
                                           std::size_t limit) {
  const auto root = realPathOf(contentRoot.empty() ? "." : contentRoot);
  const auto target = realPathOf((contentRoot.empty() ? "./" : contentRoot) + relativePath);
  if (!root || !target || !lies(*target, *root)) return std::nullopt;
  // The real path has no link left in it; one swapped in since is refused, and the path that
  // was opened is checked again.
  const int descriptor = open(target->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  std::optional<std::string> bytes;
  struct stat status {};
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && static_cast<std::size_t>(status.st_size) <= limit &&
      openedPath(descriptor) == target)
    bytes = readAtMost(descriptor, limit);
  close(descriptor);
  return bytes;
}

}  // namespace shell
