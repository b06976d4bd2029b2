// Volumes: the boot volume and the user-visible mounts, with stable reference numbers.
#include "platform/core/files/volumes.h"

#include "platform/core/files/nametext.h"
#include "platform/core/files/wholefile.h"
#include "platform/core/macroman.h"
#include "platform/core/preferences.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace {

constexpr std::string_view kDefaultBootName = "Disk";
// Folders whose direct children (or, for the first three, grandchildren) are user volumes.
constexpr std::array<std::string_view, 3> kUserMountParents = {"/media", "/run/media", "/mnt"};
constexpr std::string_view kVolumesFolder = "/Volumes";

struct VolumeTable {
  bool scanned = false;
  std::vector<VolumeInfo> volumes;
  std::map<std::string, SInt16> numbers;  // root -> reference number, kept for the run
  SInt16 nextNumber = -2;
  std::optional<std::vector<MountPoint>> testMounts;
  std::optional<UInt64> testFreeBytes;
};

VolumeTable& table() {
  static VolumeTable t;
  return t;
}

std::string bootVolumeName() {
  auto value = PrefRead(EnginePreferenceDomain(), "BootVolumeName");
  if (value && value->type == PrefType::string && !value->text.empty()) {
    std::string name = MacRomanFileText(value->text);
    if (name.find(':') == std::string::npos && name.size() <= 255) return name;
  }
  return std::string(kDefaultBootName);
}

// mountinfo writes blanks, tabs, newlines and backslashes in paths as \ooo.
std::string unescapeMountPath(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size()) {
      int value = 0;
      bool octal = true;
      for (size_t k = 1; k <= 3; ++k) {
        char c = text[i + k];
        if (c < '0' || c > '7') octal = false;
        value = value * 8 + (c - '0');
      }
      if (octal) {
        out += char(value);
        i += 3;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

bool isUserMount(const std::string& root) {
  auto parent = root.substr(0, root.rfind('/'));
  if (parent == kVolumesFolder) return true;
  for (auto folder : kUserMountParents) {
    if (parent == folder) return true;
    // /media/<user>/<disk>, /run/media/<user>/<disk>
    auto grand = parent.substr(0, parent.rfind('/'));
    if (folder != "/mnt" && grand == folder && parent.size() > grand.size() + 1) return true;
  }
  return false;
}

// The first fields of a mountinfo line, which blanks separate; false when it has fewer.
template <std::size_t N>
bool leadingfields(std::string_view line, std::array<std::string_view, N>* fields) {
  for (std::string_view& field : *fields) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) return false;
    line.remove_prefix(start);
    const std::size_t end = std::min(line.find_first_of(" \t"), line.size());
    field = line.substr(0, end);
    line.remove_prefix(end);
  }
  return true;
}

std::vector<MountPoint> systemMounts() {
  std::string text;
  if (!ReadWholeFile("/proc/self/mountinfo", &text)) return {};
  return UserMountsInMountInfo(text);
}

bool rootIsReadOnly() {
  struct statvfs info {};
  return statvfs("/", &info) == 0 && (info.f_flag & ST_RDONLY) != 0;
}

void scan() {
  auto& t = table();
  t.volumes.clear();
  t.volumes.push_back({-1, bootVolumeName(), "/", rootIsReadOnly()});
  auto mounts = t.testMounts ? *t.testMounts : systemMounts();
  for (const auto& mount : mounts) {
    auto known = t.numbers.find(mount.root);
    SInt16 number;
    if (known != t.numbers.end()) {
      number = known->second;
    } else {
      if (t.nextNumber == INT16_MIN) continue;  // no numbers left for the run
      number = t.nextNumber--;
      t.numbers[mount.root] = number;
    }
    std::string name = MacRomanFileText(mount.root.substr(mount.root.rfind('/') + 1));
    t.volumes.push_back({number, name, mount.root, mount.readOnly});
  }
  t.scanned = true;
}

const std::vector<VolumeInfo>& volumes() {
  if (!table().scanned) scan();
  return table().volumes;
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (MacRomanUpper(UInt8(a[i])) != MacRomanUpper(UInt8(b[i]))) return false;
  return true;
}

}  // namespace

std::vector<MountPoint> UserMountsInMountInfo(std::string_view mountinfo) {
  std::vector<MountPoint> mounts;
  while (!mountinfo.empty()) {
    const std::size_t end = std::min(mountinfo.find('\n'), mountinfo.size());
    const std::string_view line = mountinfo.substr(0, end);
    mountinfo.remove_prefix(std::min(end + 1, mountinfo.size()));
    // id, parent id, device, root within the file system, mount point, mount options
    std::array<std::string_view, 6> fields;
    if (!leadingfields(line, &fields)) continue;
    std::string root = unescapeMountPath(fields[4]);
    if (root.size() < 2 || !isUserMount(root)) continue;
    const std::string_view options = fields[5];
    const bool readOnly = options == "ro" || options.starts_with("ro,");
    mounts.push_back({std::move(root), readOnly});
  }
  return mounts;
}

std::vector<VolumeInfo> MountedVolumes() { return volumes(); }

std::optional<VolumeInfo> FindVolume(SInt16 vRefNum) {
  for (const auto& v : volumes())
    if (v.vRefNum == vRefNum) return v;
  return std::nullopt;
}

std::optional<VolumeInfo> FindVolumeByName(std::string_view macRomanName) {
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& v : volumes())
      if (sameName(v.name, macRomanName)) return v;
    RescanVolumes();  // a disk mounted since the last look
  }
  return std::nullopt;
}

VolumeInfo VolumeOfPosixPath(std::string_view posixPath) {
  const auto& all = volumes();
  const VolumeInfo* best = &all.front();
  for (const auto& v : all) {
    if (v.root == "/") continue;
    bool inside = posixPath.substr(0, v.root.size()) == v.root &&
                  (posixPath.size() == v.root.size() || posixPath[v.root.size()] == '/');
    if (inside && v.root.size() > best->root.size()) best = &v;
  }
  return *best;
}

void RescanVolumes() { scan(); }

void SetMountPointsForTesting(std::optional<std::vector<MountPoint>> mounts) {
  table().testMounts = std::move(mounts);
  scan();
}

OSErr GetVolumeFreeBytes(SInt16 vRefNum, UInt64* bytes) {
  const auto volume = FindVolume(vRefNum);
  if (!volume) return nsvErr;
  if (table().testFreeBytes) {
    *bytes = *table().testFreeBytes;
    return noErr;
  }
  struct statvfs info{};
  if (statvfs(volume->root.c_str(), &info) != 0) return ioErr;
  *bytes = UInt64(info.f_bavail) * UInt64(info.f_frsize);
  return noErr;
}

void SetVolumeFreeBytesForTesting(std::optional<UInt64> bytes) { table().testFreeBytes = bytes; }
