// The mountinfo reader on any text, and the drive letters given to what it finds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "viewer/OpticalDrives.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<viewer::Mount> mounts = viewer::parseMountInfo(std::string(reinterpret_cast<const char*>(data), size));
  const std::vector<viewer::OpticalDrive> drives = viewer::assignDriveLetters(mounts, {"/dev/sr0", "/dev/sr1"});
  for (const viewer::OpticalDrive& drive : drives) {
    if (drive.letter < 'D' || drive.letter > 'Z') __builtin_trap();
    viewer::currentMountPoint(drive, mounts);
  }
  return 0;
}
