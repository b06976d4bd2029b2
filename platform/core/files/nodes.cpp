// Node ids by device and inode, with the path each item was last seen at.
#include "platform/core/files/nodes.h"

#include "platform/core/files/filetypes.h"
#include "platform/core/files/volumes.h"

#include <sys/stat.h>

#include <map>
#include <utility>

namespace {

constexpr UInt32 kFirstNodeId = 16;  // ids below are reserved, as on an HFS volume

struct NodeEntry {
  dev_t device;
  ino_t inode;
  std::string path;
};

struct NodeTable {
  std::map<std::pair<dev_t, ino_t>, UInt32> ids;
  std::map<UInt32, NodeEntry> entries;
  UInt32 next = kFirstNodeId;
};

NodeTable& nodes() {
  static NodeTable t;
  return t;
}

bool sameItem(const std::string& path, dev_t device, ino_t inode) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && st.st_dev == device && st.st_ino == inode;
}

}  // namespace

std::optional<UInt32> NodeIdForPath(SInt16 volume, const std::string& posixPath) {
  struct stat st {};
  if (lstat(posixPath.c_str(), &st) != 0) return std::nullopt;
  auto info = FindVolume(volume);
  if (info && info->root == posixPath) return fsRtDirID;
  auto& t = nodes();
  auto key = std::make_pair(st.st_dev, st.st_ino);
  auto found = t.ids.find(key);
  if (found != t.ids.end()) {
    t.entries[found->second].path = posixPath;
    return found->second;
  }
  if (t.next == 0) return std::nullopt;  // all 32-bit ids used up
  UInt32 id = t.next++;
  t.ids[key] = id;
  t.entries[id] = {st.st_dev, st.st_ino, posixPath};
  return id;
}

std::optional<std::string> PathOfNode(SInt16 volume, UInt32 node) {
  if (node == fsRtDirID) {
    auto info = FindVolume(volume);
    if (!info) return std::nullopt;
    return info->root;
  }
  auto& t = nodes();
  auto found = t.entries.find(node);
  if (found == t.entries.end()) return std::nullopt;
  const auto& entry = found->second;
  if (!sameItem(entry.path, entry.device, entry.inode)) return std::nullopt;
  if (VolumeOfPosixPath(entry.path).vRefNum != volume) return std::nullopt;
  return entry.path;
}

void NodeMoved(SInt16, UInt32 node, const std::string& newPath) {
  auto& t = nodes();
  auto found = t.entries.find(node);
  if (found != t.entries.end()) found->second.path = newPath;
}
