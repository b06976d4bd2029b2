// Fuzz entry of the mount-table reader: any text read as /proc/self/mountinfo; every mount found
// is an absolute path of a folder a user sees as a disk, at most one per line of the text.
#include <algorithm>
#include <string>

#include "platform/core/files/volumes.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

int fuzzmountinfo(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = textof({data, size});
  const std::vector<MountPoint> mounts = UserMountsInMountInfo(text);
  fuzzcheck(mounts.size() <= std::size_t(std::count(text.begin(), text.end(), '\n')) + 1);
  for (const MountPoint& mount : mounts) {
    fuzzcheck(mount.root.size() >= 2 && mount.root.starts_with('/'));
    const std::string parent = mount.root.substr(0, mount.root.rfind('/'));
    fuzzcheck(parent == "/Volumes" || parent.starts_with("/media") || parent.starts_with("/run/media") ||
              parent == "/mnt");
  }
  return 0;
}
