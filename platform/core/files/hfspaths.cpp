// HFS <-> POSIX path mapping over the volume table.
#include "platform/core/files/hfspaths.h"

#include "platform/core/files/volumes.h"
#include "platform/core/files/nametext.h"

#include <vector>

namespace {

constexpr std::string_view kVolumesPrefix = "/Volumes/";

std::vector<std::string> splitOn(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

std::string joinPosix(std::string_view root, const std::vector<std::string>& names) {
  std::string path(root);
  for (const auto& name : names) {
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
  }
  return path.empty() ? "/" : path;
}

}  // namespace

std::string SwapNameSeparators(std::string_view name) {
  std::string out(name);
  for (auto& c : out) {
    if (c == '/') c = ':';
    else if (c == ':') c = '/';
  }
  return out;
}

std::string CanonicalPosixPath(std::string_view absolute) {
  std::vector<std::string> names;
  for (auto& part : splitOn(absolute, '/')) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!names.empty()) names.pop_back();
      continue;
    }
    names.push_back(part);
  }
  std::string path = joinPosix("/", names);
  if (path.rfind(kVolumesPrefix, 0) == 0 && names.size() >= 2) {
    auto volume = FindVolumeByName(MacRomanFileText(names[1]));
    std::string mountForm = std::string(kVolumesPrefix) + names[1];
    if (volume && volume->root != mountForm) {
      names.erase(names.begin(), names.begin() + 2);
      path = joinPosix(volume->root, names);
    }
  }
  return path;
}

std::optional<std::string> HFSPathToPosix(std::string_view hfs) {
  if (hfs.empty()) return std::nullopt;
  auto parts = splitOn(hfs, ':');
  if (hfs.find('\0') != std::string_view::npos) return std::nullopt;
  if (parts.size() == 1) return SwapNameSeparators(hfs);  // a bare name
  // A trailing ':' marks a folder; an empty part elsewhere goes up one level.
  std::vector<std::string> names;
  bool relative = parts.front().empty();
  for (size_t i = 1; i < parts.size(); ++i) {
    // No POSIX name holds a NUL, "." or ".." names a folder that is not the item's.
    if (parts[i].find('\0') != std::string::npos || parts[i] == "." || parts[i] == "..") return std::nullopt;
    if (parts[i].empty()) {
      if (i + 1 < parts.size()) names.emplace_back("..");
      continue;
    }
    names.push_back(SwapNameSeparators(parts[i]));
  }
  if (relative) {
    std::string path;
    for (const auto& name : names) path += (path.empty() ? "" : "/") + name;
    return path.empty() ? "." : path;
  }
  std::string root;
  auto volume = FindVolumeByName(MacRomanFileText(parts.front()));
  root = volume ? volume->root : std::string(kVolumesPrefix) + SwapNameSeparators(parts.front());
  return CanonicalPosixPath(joinPosix(root, names));
}

std::optional<std::string> PosixPathToHFS(std::string_view posix) {
  if (posix.empty() || posix.front() != '/') return std::nullopt;
  std::string path = CanonicalPosixPath(posix);
  std::string volumeName;
  std::string rest;
  VolumeInfo volume = VolumeOfPosixPath(path);
  if (volume.root == "/" && path.rfind(kVolumesPrefix, 0) == 0) {
    // "/Volumes/<name>" of no listed volume: the HFS volume of that name.
    auto tail = path.substr(kVolumesPrefix.size());
    auto slash = tail.find('/');
    volumeName = SwapNameSeparators(tail.substr(0, slash));
    rest = slash == std::string::npos ? "" : tail.substr(slash);
  } else {
    volumeName = PosixFileText(volume.name);
    rest = volume.root == "/" ? path : path.substr(volume.root.size());
  }
  std::string hfs = volumeName + ":";
  bool first = true;
  for (const auto& name : splitOn(rest, '/')) {
    if (name.empty()) continue;
    if (!first) hfs += ':';
    hfs += SwapNameSeparators(name);
    first = false;
  }
  return hfs;
}
