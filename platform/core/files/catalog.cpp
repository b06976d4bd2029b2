// Catalog calls over the POSIX file system, the node ids and the sidecars.
#include "platform/core/files/catalog.h"

#include "platform/core/files/appledouble.h"
#include "platform/core/files/folderlisting.h"
#include "platform/core/files/hfspaths.h"
#include "platform/core/files/items.h"
#include "platform/core/files/nodes.h"
#include "platform/core/files/volumes.h"
#include "platform/core/files/nametext.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kSpecNameMax = 63;

std::string pascal(ConstStr255Param s) { return s == nullptr ? std::string() : std::string((const char*)s + 1, s[0]); }

void setPascal(unsigned char* out, const std::string& text, size_t max) {
  size_t n = std::min(text.size(), max);
  out[0] = UInt8(n);
  std::memcpy(out + 1, text.data(), n);
}

// A name of more than 63 bytes in an FSSpec: its start, '#', the node id, its extension.
std::string shortenedName(const std::string& name, UInt32 node) {
  char tag[16];
  std::snprintf(tag, sizeof tag, "#%X", unsigned(node));
  std::string extension;
  auto dot = name.rfind('.');
  if (dot != std::string::npos && name.size() - dot <= 6) extension = name.substr(dot);
  size_t keep = 31 - std::strlen(tag) - extension.size();
  return name.substr(0, keep) + tag + extension;
}

// The item that a shortened name stands for, when it is in the folder.
std::optional<std::string> expandShortenedName(SInt16 volume, const std::string& folder, const std::string& name) {
  auto hash = name.rfind('#');
  if (hash == std::string::npos) return std::nullopt;
  char* end = nullptr;
  unsigned long node = std::strtoul(name.c_str() + hash + 1, &end, 16);
  if (end == name.c_str() + hash + 1 || node == 0 || node > UINT32_MAX) return std::nullopt;
  auto path = PathOfNode(volume, UInt32(node));
  if (!path || ParentPath(*path) != folder) return std::nullopt;
  return path;
}

// Where a name or HFS path from a folder leads: the folder that holds the item and the
// item's POSIX name (empty for a volume's root).
struct Target {
  std::string parent;
  std::string name;
};

OSErr resolveTarget(SInt16 vRefNum, SInt32 dirID, const std::string& macRoman, Target* target) {
  std::string path;
  bool full = !macRoman.empty() && macRoman.front() != ':' && macRoman.find(':') != std::string::npos;
  if (full) {
    auto posix = HFSPathToPosix(PosixFileText(macRoman));
    if (!posix) return bdNamErr;
    auto volumeName = macRoman.substr(0, macRoman.find(':'));
    if (!FindVolumeByName(volumeName)) return nsvErr;
    path = *posix;
  } else {
    std::string folder;
    if (OSErr err = FolderPath(vRefNum, dirID, &folder); err != noErr) return err;
    if (macRoman.empty()) {
      path = folder;
    } else {
      auto relative = HFSPathToPosix(PosixFileText(macRoman));
      if (!relative) return bdNamErr;
      path = CanonicalPosixPath(folder + "/" + *relative);
    }
  }
  if (path == "/" || path == VolumeOfPosixPath(path).root) {
    *target = {path, ""};
    return noErr;
  }
  *target = {ParentPath(path), LastComponent(path)};
  struct stat st {};
  if (stat(target->parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return dirNFErr;
  return noErr;
}

std::string specNameOf(const std::string& posixName, UInt32 node) {
  std::string name = MacRomanNameFromPosix(posixName);
  return name.size() > kSpecNameMax ? shortenedName(name, node) : name;
}

OSErr specOfPath(const std::string& path, FSSpec* fsspec) {
  SInt16 volume = VolumeOfPosixPath(path).vRefNum;
  auto info = FindVolume(volume);
  if (path == info->root) {
    fsspec->vRefNum = volume;
    fsspec->parID = SInt32(fsRtParID);
    setPascal(fsspec->name, info->name, kSpecNameMax);
    return noErr;
  }
  auto parent = NodeIdForPath(volume, ParentPath(path));
  auto node = NodeIdForPath(volume, path);
  if (!parent || !node) return fnfErr;
  const std::string name = specNameOf(LastComponent(path), *node);
  fsspec->vRefNum = volume;
  fsspec->parID = SInt32(*parent);
  setPascal(fsspec->name, name, kSpecNameMax);
  return noErr;
}

}  // namespace

OSErr FSMakeFSSpec(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName, FSSpec* fsspec) {
  if (fsspec == nullptr) return paramErr;
  Target target;
  std::string text = pascal(fileName);
  if (OSErr err = resolveTarget(vRefNum, dirID, text, &target); err != noErr) return err;
  if (target.name.empty()) return specOfPath(target.parent, fsspec);
  if (IsBadCatalogName(target.name)) return bdNamErr;
  std::string path = target.parent + "/" + target.name;
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0) return specOfPath(path, fsspec);
  if (auto expanded = expandShortenedName(VolumeOfPosixPath(target.parent).vRefNum, target.parent, target.name))
    return specOfPath(*expanded, fsspec);
  // The item does not exist: an FSSpec that names it in its folder.
  const std::string name = MacRomanNameFromPosix(target.name);
  if (name.size() > kSpecNameMax) return bdNamErr;
  SInt16 volume = VolumeOfPosixPath(target.parent).vRefNum;
  auto parent = NodeIdForPath(volume, target.parent);
  if (!parent) return dirNFErr;
  fsspec->vRefNum = volume;
  fsspec->parID = SInt32(*parent);
  setPascal(fsspec->name, name, kSpecNameMax);
  return fnfErr;
}

OSErr FSpMakeFSRef(const FSSpec* fsspec, FSRef* ref) {
  if (fsspec == nullptr || ref == nullptr) return paramErr;
  std::string folder;
  if (OSErr err = FolderPath(fsspec->vRefNum, fsspec->parID, &folder); err != noErr) {
    // The FSSpec of a volume's root names its parent, 1.
    if (fsspec->parID == SInt32(fsRtParID) && FindVolume(fsspec->vRefNum)) {
      *ref = FSRef{fsspec->vRefNum, 0, fsRtDirID};
      return noErr;
    }
    return err;
  }
  std::string name = PosixNameFromMacRoman(pascal(fsspec->name));
  if (name.empty()) return RefForPath(folder, ref);
  if (IsBadCatalogName(name)) return bdNamErr;
  std::string path = folder == "/" ? "/" + name : folder + "/" + name;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) {
    auto expanded = expandShortenedName(fsspec->vRefNum, folder, name);
    if (!expanded) return fnfErr;
    path = *expanded;
  }
  return RefForPath(path, ref);
}

OSErr FSMakeFSRefUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name, TextEncoding,
                         FSRef* newRef) {
  if (newRef == nullptr || (name == nullptr && nameLength > 0)) return paramErr;
  std::string folder;
  if (OSErr err = PathOfRef(parentRef, &folder); err != noErr) return err;
  std::string posixName = PosixNameFromUnicode(name, nameLength);
  if (IsBadCatalogName(posixName)) return bdNamErr;
  return RefForPath(folder == "/" ? "/" + posixName : folder + "/" + posixName, newRef);
}

Boolean FSIsFSRefValid(const FSRef* ref) {
  std::string path;
  return PathOfRef(ref, &path) == noErr;
}

OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfo,
                       HFSUniStr255* outName, FSSpec* fsSpec, FSRef* parentRef) {
  std::string path;
  if (OSErr err = PathOfRef(ref, &path); err != noErr) return err;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return OSErrFromErrno(errno);
  bool isRoot = ref->node == fsRtDirID;
  if (catalogInfo != nullptr) {
    *catalogInfo = FSCatalogInfo{};
    if (whichInfo & kFSCatInfoNodeFlags)
      catalogInfo->nodeFlags = UInt16((S_ISDIR(st.st_mode) ? kFSNodeIsDirectoryMask : 0) |
                                      (IsLocked(st) ? kFSNodeLockedMask : 0));
    if (whichInfo & kFSCatInfoVolume) catalogInfo->volume = ref->volume;
    if (whichInfo & kFSCatInfoParentDirID) {
      auto parent = isRoot ? std::optional<UInt32>(fsRtParID) : NodeIdForPath(ref->volume, ParentPath(path));
      if (!parent) return fnfErr;
      catalogInfo->parentDirID = *parent;
    }
    if (whichInfo & kFSCatInfoNodeID) catalogInfo->nodeID = ref->node;
    if ((whichInfo & kFSCatInfoFinderInfo) && !S_ISDIR(st.st_mode)) {
      catalogInfo->finderInfo = ReadFinderInfo(path);
      // Symbolic links are this system's alias files.
      if (S_ISLNK(st.st_mode)) catalogInfo->finderInfo.finderFlags |= kIsAlias;
    } else if ((whichInfo & kFSCatInfoFinderInfo) && !isRoot && ReadSidecar(path)) {
      // A folder's flags (the bundle bit of an application folder) travel in a sidecar too; a
      // folder without one keeps empty information.
      catalogInfo->finderInfo = ReadFinderInfo(path);
    }
    if (whichInfo & kFSCatInfoDataSizes) catalogInfo->dataLogicalSize = S_ISREG(st.st_mode) ? UInt64(st.st_size) : 0;
  }
  if (outName != nullptr) {
    std::string posixName = isRoot ? SwapNameSeparators(PosixFileText(FindVolume(ref->volume)->name)) : LastComponent(path);
    if (!UnicodeNameFromPosix(posixName, outName)) return bdNamErr;
  }
  if (fsSpec != nullptr) {
    if (OSErr err = specOfPath(path, fsSpec); err != noErr) return err;
  }
  if (parentRef != nullptr) {
    if (isRoot) *parentRef = FSRef{};
    else if (OSErr err = RefForPath(ParentPath(path), parentRef); err != noErr) return err;
  }
  return noErr;
}

OSErr FSSetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo) {
  if (catalogInfo == nullptr) return paramErr;
  std::string path;
  if (OSErr err = PathOfRef(ref, &path); err != noErr) return err;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return OSErrFromErrno(errno);
  if (VolumeIsReadOnly(path)) return vLckdErr;
  if ((whichInfo & kFSCatInfoNodeFlags) && !S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode)) {
    mode_t mode = st.st_mode & 07777;
    mode = (catalogInfo->nodeFlags & kFSNodeLockedMask) ? mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR;
    if (chmod(path.c_str(), mode) != 0) return OSErrFromErrno(errno);
  }
  if ((whichInfo & kFSCatInfoFinderInfo) && !S_ISDIR(st.st_mode)) {
    if (!WriteFinderInfo(path, catalogInfo->finderInfo)) return OSErrFromErrno(errno);
  }
  return noErr;
}

OSStatus FSPathMakeRef(const UInt8* path, FSRef* ref, Boolean* isDirectory) {
  if (path == nullptr || ref == nullptr) return paramErr;
  std::string text(reinterpret_cast<const char*>(path));
  if (text.empty()) return fnfErr;
  if (text.front() != '/') {
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer) == nullptr) return ioErr;
    text = std::string(buffer) + "/" + text;
  }
  std::string canonical = CanonicalPosixPath(text);
  if (IsSidecarName(LastComponent(canonical))) return fnfErr;
  if (OSErr err = RefForPath(canonical, ref); err != noErr) return err;
  if (isDirectory != nullptr) {
    struct stat st {};
    *isDirectory = lstat(canonical.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  return noErr;
}

OSStatus FSRefMakePath(const FSRef* ref, UInt8* path, UInt32 maxPathSize) {
  if (path == nullptr) return paramErr;
  std::string text;
  if (OSErr err = PathOfRef(ref, &text); err != noErr) return err;
  if (text.size() + 1 > maxPathSize) return errFSBadBuffer;
  std::memcpy(path, text.c_str(), text.size() + 1);
  return noErr;
}

OSErr FSIsAliasFile(const FSRef* ref, Boolean* aliasFileFlag, Boolean* folderFlag) {
  std::string path;
  if (OSErr err = PathOfRef(ref, &path); err != noErr) return err;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return OSErrFromErrno(errno);
  bool alias = S_ISLNK(st.st_mode);
  struct stat target {};
  if (aliasFileFlag != nullptr) *aliasFileFlag = alias;
  if (folderFlag != nullptr) *folderFlag = alias ? stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode) : S_ISDIR(st.st_mode);
  return noErr;
}

OSErr FSResolveAliasFile(FSRef* ref, Boolean resolveAliasChains, Boolean* targetIsFolder, Boolean* wasAliased) {
  std::string path;
  if (OSErr err = PathOfRef(ref, &path); err != noErr) return err;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return OSErrFromErrno(errno);
  if (wasAliased != nullptr) *wasAliased = false;
  if (!S_ISLNK(st.st_mode)) {
    if (targetIsFolder != nullptr) *targetIsFolder = S_ISDIR(st.st_mode);
    return noErr;
  }
  std::string target;
  if (resolveAliasChains) {
    char buffer[PATH_MAX];
    if (realpath(path.c_str(), buffer) == nullptr) return fnfErr;
    target = buffer;
  } else {
    char buffer[PATH_MAX];
    ssize_t n = readlink(path.c_str(), buffer, sizeof buffer - 1);
    if (n < 0) return OSErrFromErrno(errno);
    target.assign(buffer, size_t(n));
    if (target.empty() || target.front() != '/') target = ParentPath(path) + "/" + target;
    target = CanonicalPosixPath(target);
  }
  struct stat targetInfo {};
  if (lstat(target.c_str(), &targetInfo) != 0) return fnfErr;
  FSRef resolved;
  if (OSErr err = RefForPath(target, &resolved); err != noErr) return err;
  *ref = resolved;
  if (targetIsFolder != nullptr) *targetIsFolder = S_ISDIR(targetInfo.st_mode);
  if (wasAliased != nullptr) *wasAliased = true;
  return noErr;
}

OSErr PBGetCatInfoSync(CInfoPBRec* pb) {
  if (pb == nullptr) return paramErr;
  auto finish = [pb](OSErr err) { return pb->ioResult = err; };
  std::string folder;
  if (OSErr err = FolderPath(pb->ioVRefNum, pb->ioDirID, &folder); err != noErr) return finish(err);
  std::string path;
  if (pb->ioFDirIndex < 0) {
    path = folder;
  } else if (pb->ioFDirIndex > 0) {
    auto names = FolderItemNames(folder);
    if (size_t(pb->ioFDirIndex) > names.size()) return finish(fnfErr);
    path = (folder == "/" ? "" : folder) + "/" + names[size_t(pb->ioFDirIndex) - 1];
  } else {
    Target target;
    std::string text = pascal(pb->ioNamePtr);
    if (OSErr err = resolveTarget(pb->ioVRefNum, pb->ioDirID, text, &target); err != noErr) return finish(err);
    path = target.name.empty() ? target.parent : target.parent + "/" + target.name;
  }
  FSRef ref;
  if (OSErr err = RefForPath(path, &ref); err != noErr) return finish(err);
  FSCatalogInfo info;
  HFSUniStr255 unicodeName;
  OSErr err = FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags | kFSCatInfoParentDirID | kFSCatInfoFinderInfo, &info,
                               &unicodeName, nullptr, nullptr);
  if (err != noErr) return finish(err);
  if (pb->ioNamePtr != nullptr && pb->ioFDirIndex != 0) {
    setPascal(pb->ioNamePtr, MacRomanNameFromPosix(PosixNameFromUnicode(unicodeName.unicode, unicodeName.length)), 255);
  }
  pb->ioDirID = SInt32(ref.node);
  pb->ioVRefNum = ref.volume;
  pb->ioParID = SInt32(info.parentDirID);
  pb->ioFlAttrib = SInt8(((info.nodeFlags & kFSNodeLockedMask) ? 0x01 : 0) | ((info.nodeFlags & kFSNodeIsDirectoryMask) ? 0x10 : 0));
  pb->ioFlFndrInfo = info.finderInfo;
  return finish(noErr);
}
