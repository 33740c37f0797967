#pragma once

#include <optional>
#include <string>
#include <vector>

namespace viewer {

// A mount as /proc/self/mountinfo tells it.
struct Mount {
  std::string mountPoint;
  std::string fileSystem;
  std::string source;
};

std::vector<Mount> parseMountInfo(const std::string& text);

// The system's mounts, from /proc/self/mountinfo or from the file named by ULIX_MOUNTINFO.
std::vector<Mount> currentMounts();

// Whether a mount holds optical media: an optical device, a disc file system (so a disc
// image mounted through a loop device, by root or by udisks, counts), or a disc image
// mounted through FUSE ("fuse.fuseiso", "fuse.fuseiso9660", or another FUSE mounter whose
// source is an .iso file).
bool isOpticalMount(const Mount& mount);

// Whether a mount counts as a disc in a drive: an optical mount, or any other FUSE mount that
// holds the course ("ulix/animation", in any letter case), whatever its mounter calls its source
// (archivemount calls it "archivemount"); FUSE mounts of the network or of the desktop's own
// are not looked into.
bool isDiscMount(const Mount& mount);

// The optical drives as drive letters: one letter per disc mount and per optical device
// present but not mounted, from D: on, in the order of their device names then mount points.
struct OpticalDrive {
  char letter = 'D';
  std::string device;
  std::string mountPoint;  // empty: a drive without a disc
};

std::vector<OpticalDrive> assignDriveLetters(const std::vector<Mount>& mounts,
                                             const std::vector<std::string>& presentDevices);

// The optical devices in /dev (sr*, cdrom*), by their real names, each once.
std::vector<std::string> presentOpticalDevices();

// Where a drive's disc is mounted now: its mount point if that still holds the device,
// else another mount of the device, else empty (no disc).
std::string currentMountPoint(const OpticalDrive& drive, const std::vector<Mount>& mounts);

}  // namespace viewer
