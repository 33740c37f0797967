#include "viewer/OpticalDrives.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace viewer {

namespace {

// Mount points escape blanks and backslashes as octal: "\040" for a space.
std::string unescapeOctal(const std::string& text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size() &&
        std::all_of(text.begin() + static_cast<long>(i) + 1, text.begin() + static_cast<long>(i) + 4,
                    [](char c) { return c >= '0' && c <= '7'; })) {
      result += static_cast<char>(std::stoi(text.substr(i + 1, 3), nullptr, 8));
      i += 3;
    } else {
      result += text[i];
    }
  }
  return result;
}

bool isOpticalDeviceName(const std::string& source) {
  return source.rfind("/dev/sr", 0) == 0 || source.rfind("/dev/cdrom", 0) == 0;
}

bool endsWithIgnoringCase(const std::string& text, const std::string& ending) {
  if (text.size() < ending.size()) return false;
  return std::equal(ending.begin(), ending.end(), text.end() - static_cast<long>(ending.size()),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

// A disc image that a user without root mounted through FUSE: by a mounter made for disc
// images, or by a general one (an archive mounter) when its source names an ISO file.
bool isFuseDiscImage(const Mount& mount) {
  if (mount.fileSystem == "fuse.fuseiso" || mount.fileSystem == "fuse.fuseiso9660") return true;
  const bool fuse = mount.fileSystem == "fuse" || mount.fileSystem.rfind("fuse.", 0) == 0;
  return fuse && endsWithIgnoringCase(mount.source, ".iso");
}

// FUSE mounts of the network or of the desktop's own are never looked into for the disc: a
// network that does not answer would hold the search.
bool isNetworkOrDesktopFuse(const std::string& fileSystem) {
  static const std::set<std::string> kinds{
      "fuse.sshfs",    "fuse.gvfsd-fuse", "fuse.rclone", "fuse.s3fs",     "fuse.gcsfuse", "fuse.portal",
      "fuse.davfs",    "fuse.curlftpfs",  "fuse.smbnetfs", "fuse.goofys", "fuse.blobfuse", "fuse.onedriver",
      "fuse.ipfs",     "fuse.kio-fuse",   "fuse.jmtpfs", "fuse.bindfs",  "fuse.encfs",   "fuse.gocryptfs",
  };
  return kinds.count(fileSystem) != 0;
}

// The entry of a folder named so without regard to letter case; empty when there is none.
std::string entryNamed(const std::filesystem::path& folder, const std::string& name) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string found = entry.path().filename().string();
    if (found.size() == name.size() && endsWithIgnoringCase(found, name)) return found;
  }
  return {};
}

bool holdsCourse(const std::string& mountPoint) {
  const std::string ulix = entryNamed(mountPoint, "ulix");
  return !ulix.empty() && !entryNamed(std::filesystem::path(mountPoint) / ulix, "animation").empty();
}

std::string realDevice(const std::string& device) {
  std::error_code error;
  const auto canonical = std::filesystem::canonical(device, error);
  return error ? device : canonical.string();
}

}  // namespace

std::vector<Mount> parseMountInfo(const std::string& text) {
  std::vector<Mount> mounts;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string word; fields >> word;) words.push_back(word);
    const auto separator = std::find(words.begin(), words.end(), "-");
    if (words.size() < 5 || separator == words.end() || words.end() - separator < 3) continue;
    mounts.push_back({unescapeOctal(words[4]), *(separator + 1), unescapeOctal(*(separator + 2))});
  }
  return mounts;
}

std::vector<Mount> currentMounts() {
  const char* override = std::getenv("ULIX_MOUNTINFO");
  std::ifstream in(override && *override ? override : "/proc/self/mountinfo");
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  return parseMountInfo(text);
}

bool isOpticalMount(const Mount& mount) {
  return isOpticalDeviceName(mount.source) || mount.fileSystem == "iso9660" || mount.fileSystem == "udf" ||
         isFuseDiscImage(mount);
}

bool isDiscMount(const Mount& mount) {
  if (isOpticalMount(mount)) return true;
  const bool fuse = mount.fileSystem == "fuse" || mount.fileSystem.rfind("fuse.", 0) == 0;
  return fuse && !isNetworkOrDesktopFuse(mount.fileSystem) && holdsCourse(mount.mountPoint);
}

std::vector<OpticalDrive> assignDriveLetters(const std::vector<Mount>& mounts,
                                             const std::vector<std::string>& presentDevices) {
  std::vector<std::pair<std::string, std::string>> drives;  // device, mount point
  std::set<std::string> mountedDevices;
  for (const Mount& mount : mounts) {
    if (!isDiscMount(mount)) continue;
    drives.emplace_back(mount.source, mount.mountPoint);
    mountedDevices.insert(mount.source);
  }
  for (const std::string& device : presentDevices)
    if (!mountedDevices.count(device)) drives.emplace_back(device, "");
  std::sort(drives.begin(), drives.end());
  std::vector<OpticalDrive> result;
  char letter = 'D';
  for (const auto& [device, mountPoint] : drives) {
    if (letter > 'Z') break;
    result.push_back({letter++, device, mountPoint});
  }
  return result;
}

std::vector<std::string> presentOpticalDevices() {
  std::set<std::string> devices;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev", error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("sr", 0) == 0 || name.rfind("cdrom", 0) == 0) devices.insert(realDevice(entry.path().string()));
  }
  return {devices.begin(), devices.end()};
}

std::string currentMountPoint(const OpticalDrive& drive, const std::vector<Mount>& mounts) {
  std::string other;
  for (const Mount& mount : mounts) {
    if (mount.source != drive.device || !isDiscMount(mount)) continue;
    if (mount.mountPoint == drive.mountPoint) return mount.mountPoint;
    if (other.empty()) other = mount.mountPoint;
  }
  return other;
}

}  // namespace viewer
