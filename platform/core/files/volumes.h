// Volumes: every listed mount is a volume with a 16-bit reference number, a name and a lock state.
//
// The root file system is the boot volume (reference number -1), named "Disk" unless the engine's
// preference "BootVolumeName" says otherwise. Other volumes are the mounts a user sees as disks
// (mount points directly inside /media, /media/<user>, /run/media/<user>, /mnt or /Volumes), named
// by their mount folder's last component; they get -2, -3, ... in the order they are first seen,
// and keep their number for the run. A volume mounted read-only is a locked volume.
#pragma once

#include "platform/core/mactypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct VolumeInfo {
  SInt16 vRefNum;
  std::string name;  // Mac Roman
  std::string root;  // POSIX, UTF-8; "/" for the boot volume, no trailing '/' otherwise
  bool readOnly;
};

struct MountPoint {
  std::string root;
  bool readOnly;
};

// The volumes now mounted, the boot volume first.
std::vector<VolumeInfo> MountedVolumes();
std::optional<VolumeInfo> FindVolume(SInt16 vRefNum);
// Volume names compare without regard to case.
std::optional<VolumeInfo> FindVolumeByName(std::string_view macRomanName);
// The volume whose root is the longest prefix of an absolute POSIX path (the boot volume at least).
VolumeInfo VolumeOfPosixPath(std::string_view posixPath);
// The mounts a user sees as disks in the text of /proc/self/mountinfo, in its order.
std::vector<MountPoint> UserMountsInMountInfo(std::string_view mountinfo);
// Reads the mount table again (after a mount or an unmount).
void RescanVolumes();
// Free bytes of the volume (free blocks times the block size); nsvErr (-35) for an unknown volume.
OSErr GetVolumeFreeBytes(SInt16 vRefNum, UInt64* bytes);

// Tests: use these mount points instead of the system's (the boot volume is always "/");
// nothing restores the system's table.
void SetMountPointsForTesting(std::optional<std::vector<MountPoint>> mounts);
// Tests: every volume reports this many free bytes (a full disk) until called with nullopt.
void SetVolumeFreeBytesForTesting(std::optional<UInt64> bytes);
