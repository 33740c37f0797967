#include "viewer/StoreFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/system/Descriptors.h"

namespace viewer {

namespace {

// The file a path leads to, through any links; the path itself when it does not exist yet
// (a link that leads nowhere gives nullopt).
std::optional<std::string> targetOf(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return path;
  const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  if (!real) return std::nullopt;
  return std::string(real.get());
}

// The new file takes the old one's owner first (a change of owner clears set-id bits), then
// its mode.
bool takeOverAttributes(int descriptor, const std::string& target) {
  struct stat status {};
  if (stat(target.c_str(), &status) != 0) return errno == ENOENT && fchmod(descriptor, 0644) == 0;
  if ((status.st_uid != geteuid() || status.st_gid != getegid()) && fchown(descriptor, status.st_uid, status.st_gid) != 0)
    return false;
  return fchmod(descriptor, status.st_mode & 07777) == 0;
}

}  // namespace

std::optional<std::string> readFileBytes(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return std::nullopt;
  struct stat status {};
  std::optional<std::string> bytes;
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
    bytes.emplace();
    char buffer[65536];
    ssize_t count = 0;
    while ((count = read(descriptor, buffer, sizeof buffer)) > 0) bytes->append(buffer, static_cast<std::size_t>(count));
    if (count < 0) bytes.reset();
  }
  close(descriptor);
  return bytes;
}

Replaced replaceFileContent(const std::string& path, const std::optional<std::string>& readBefore,
                            const std::string& content) {
  const auto target = targetOf(path);
  if (!target) return Replaced::Failed;
  const std::filesystem::path targetPath(*target);
  std::string temporary = (targetPath.parent_path() / ("." + targetPath.filename().string() + ".XXXXXX")).string();
  const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) return Replaced::Failed;
  const bool written = platform::writeAll(descriptor, content) && takeOverAttributes(descriptor, *target) && fsync(descriptor) == 0;
  const bool closed = close(descriptor) == 0;
  // The file is looked at again as late as can be: another writer's change between this look
  // and the rename is the only one that can still be lost, a window of a system call.
  const bool unchanged = readFileBytes(*target) == readBefore;
  if (!written || !closed || !unchanged || std::rename(temporary.c_str(), target->c_str()) != 0) {
    std::remove(temporary.c_str());
    return written && closed && !unchanged ? Replaced::ChangedMeanwhile : Replaced::Failed;
  }
  return Replaced::Done;
}

}  // namespace viewer
