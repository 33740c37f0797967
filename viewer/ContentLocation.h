#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "viewer/OpticalDrives.h"

namespace viewer {

// Where the viewer's clips lie: on the course disc in an optical drive (variant "min") or
// in the folder of the viewer itself (variant "full"). With "min" and no disc the user is
// asked to insert it until it is found or the user gives up, which is the no-file state.
// Each search takes the drives and mounts as they are at that moment.
class ContentLocation {
 public:
  static constexpr std::int32_t normalState = 0;
  static constexpr std::int32_t noFileState = 11;
  static constexpr std::uint8_t opticalDriveType = 5;

  // Asks the user to insert the disc; true for OK, false for Cancel.
  using DiscPrompt = std::function<bool()>;
  // The system's mounts, and its optical devices present with or without a disc; both are
  // read anew for every search.
  using MountSource = std::function<std::vector<Mount>()>;
  using DeviceSource = std::function<std::vector<std::string>()>;

  ContentLocation(DiscPrompt prompt, MountSource mounts, DeviceSource presentDevices);

  // Runs the location for the variant; afterwards contentRoot() and state() tell the result.
  void locate(const std::string& variant, const std::string& programPath);

  const std::string& contentRoot() const { return contentRoot_; }
  // Where a clip missing from the current directory is taken from: the program's folder when
  // no variant is recorded (no store, or none in it), so that a course that is not installed
  // plays whatever folder it was started from; empty otherwise.
  const std::string& fallbackRoot() const { return fallbackRoot_; }
  std::int32_t state() const { return state_; }
  // The letters' drive types (index 0 is A:) and the slots of optical drive indexes.
  const std::array<std::uint8_t, 26>& driveTypes() const { return driveTypes_; }
  const std::array<std::int32_t, 17>& opticalDriveList() const { return opticalDrives_; }

 private:
  void fillDriveTables(const std::vector<Mount>& mounts);
  bool searchDiscs();
  // The change of directory to the drive's "ulix/animation", its letter case as on the disc.
  bool changeToClipFolder(const OpticalDrive& drive, const std::vector<Mount>& mounts, std::string& ulixFolder);
  void promptForDisc();

  DiscPrompt prompt_;
  MountSource mounts_;
  DeviceSource presentDevices_;
  std::vector<OpticalDrive> drives_;
  std::array<std::uint8_t, 26> driveTypes_{};
  std::array<std::int32_t, 17> opticalDrives_{};
  std::string contentRoot_;
  std::string fallbackRoot_;
  std::int32_t state_ = normalState;
};

// The name that lies at root + relative, each part matched without regard to letter case
// where the exact name is missing; the name as given when nothing matches.
std::string resolveBelow(const std::string& root, const std::string& relative);

}  // namespace viewer
