#include "viewer/ContentLocation.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

#include "platform/system/ProgramPath.h"

namespace viewer {

namespace {

std::string currentDirectory() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// The entry of `folder` named `name` without regard to letter case, the exact one first.
std::string matchingEntry(const std::filesystem::path& folder, const std::string& name) {
  std::error_code error;
  if (std::filesystem::exists(folder / name, error)) return name;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string candidate = entry.path().filename().string();
    if (candidate.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(candidate[i])) == std::tolower(static_cast<unsigned char>(name[i]));
    if (same) return candidate;
  }
  return {};
}

}  // namespace

std::string resolveBelow(const std::string& root, const std::string& relative) {
  std::filesystem::path resolved = root.empty() ? std::filesystem::path(".") : std::filesystem::path(root);
  std::string result = root;
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    const std::string part = relative.substr(start, end - start);
    const bool last = end == relative.size();
    start = end + 1;
    if (part.empty()) continue;
    const std::string found = matchingEntry(resolved, part);
    if (found.empty()) return root + relative;
    resolved /= found;
    result += found + (last ? "" : "/");
  }
  return result;
}

ContentLocation::ContentLocation(DiscPrompt prompt, MountSource mounts, DeviceSource presentDevices)
    : prompt_(std::move(prompt)), mounts_(std::move(mounts)), presentDevices_(std::move(presentDevices)) {}

void ContentLocation::locate(const std::string& variant, const std::string& programPath) {
  bool found = false;
  if (variant == "min") found = searchDiscs();
  if (!found && variant == "full") contentRoot_ = platform::folderOf(programPath);
  if (!found && variant == "min") promptForDisc();
  // Not installed: clips are looked for in the current directory first, then beside the program.
  if (variant.empty()) fallbackRoot_ = platform::folderOf(programPath);
}

// The drives as they are at this search, so that a disc inserted or an image mounted while
// the prompt was shown is found after OK; the letters follow what is present now.
void ContentLocation::fillDriveTables(const std::vector<Mount>& mounts) {
  drives_ = assignDriveLetters(mounts, presentDevices_());
  driveTypes_.fill(1);  // no such drive
  driveTypes_[2] = 3;   // C: is the fixed disc the system runs from
  for (const OpticalDrive& drive : drives_) driveTypes_[drive.letter - 'A'] = opticalDriveType;
  opticalDrives_.fill(0);
  std::size_t slot = 0;
  for (std::size_t index = 0; index < driveTypes_.size() && slot < opticalDrives_.size(); ++index)
    if (driveTypes_[index] == opticalDriveType) opticalDrives_[slot++] = static_cast<std::int32_t>(index);
}

bool ContentLocation::changeToClipFolder(const OpticalDrive& drive, const std::vector<Mount>& mounts,
                                         std::string& ulixFolder) {
  const std::string mountPoint = currentMountPoint(drive, mounts);
  if (mountPoint.empty()) return false;
  const std::string ulix = matchingEntry(mountPoint, "ulix");
  if (ulix.empty()) return false;
  const std::filesystem::path folder = std::filesystem::path(mountPoint) / ulix;
  const std::string animation = matchingEntry(folder, "animation");
  if (animation.empty() || chdir((folder / animation).c_str()) != 0) return false;
  ulixFolder = folder.string() + "/";
  return true;
}

bool ContentLocation::searchDiscs() {
  const std::string startDirectory = currentDirectory();
  const std::vector<Mount> mounts = mounts_();
  fillDriveTables(mounts);
  for (const std::int32_t index : opticalDrives_) {
    if (index == 0) continue;  // an empty slot, and so also A:
    const char letter = static_cast<char>('A' + index);
    for (const OpticalDrive& drive : drives_) {
      if (drive.letter != letter) continue;
      std::string ulixFolder;
      changeToClipFolder(drive, mounts, ulixFolder);  // a failed change is not reported
      // Only a changed current directory tells that the drive holds the disc.
      if (currentDirectory() != startDirectory) {
        contentRoot_ = ulixFolder;
        return true;
      }
    }
  }
  return false;
}

void ContentLocation::promptForDisc() {
  for (;;) {
    if (searchDiscs()) {
      state_ = normalState;
      return;
    }
    if (!prompt_()) {
      state_ = noFileState;
      return;
    }
  }
}

}  // namespace viewer
