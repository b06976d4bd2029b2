// Item creation, deletion, renaming and copying with their sidecars; folder iterators.
#include "platform/core/files/fsobjects.h"

#include "platform/core/files/appledouble.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/folderlisting.h"
#include "platform/core/files/forks.h"
#include "platform/core/files/items.h"
#include "platform/core/files/nodes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <cerrno>
#include <cstdio>
#include <map>

namespace {

std::string childPath(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

OSErr childOf(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name, std::string* path) {
  if (name == nullptr || nameLength == 0 || nameLength > 255) return nameLength > 255 ? errFSNameTooLong : errFSMissingName;
  std::string folder;
  if (OSErr err = PathOfRef(parentRef, &folder); err != noErr) return err;
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return dirNFErr;
  std::string posixName = PosixNameFromUnicode(name, nameLength);
  if (IsBadCatalogName(posixName)) return bdNamErr;
  if (VolumeIsReadOnly(folder)) return vLckdErr;
  *path = childPath(folder, posixName);
  return noErr;
}

OSErr finishCreation(const std::string& path, FSRef* newRef, FSSpec* newSpec) {
  FSRef ref;
  if (OSErr err = RefForPath(path, &ref); err != noErr) return err;
  if (newRef != nullptr) *newRef = ref;
  if (newSpec != nullptr) return FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, newSpec, nullptr);
  return noErr;
}

OSErr copyBytes(const std::string& from, const std::string& to) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return OSErrFromErrno(errno);
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) {
    OSErr err = OSErrFromErrno(errno);
    close(in);
    return err;
  }
  OSErr err = noErr;
  char buffer[65536];
  while (err == noErr) {
    ssize_t n = read(in, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno != EINTR) err = OSErrFromErrno(errno);
      continue;
    }
    for (ssize_t done = 0; done < n && err == noErr;) {
      ssize_t w = write(out, buffer + done, size_t(n - done));
      if (w < 0 && errno != EINTR) err = OSErrFromErrno(errno);
      if (w > 0) done += w;
    }
  }
  close(in);
  if (close(out) != 0 && err == noErr) err = ioErr;
  if (err != noErr) unlink(to.c_str());
  return err;
}

struct Iterator {
  std::string folder;
  UInt32 flags;
  size_t next = 0;
};

std::map<FSIterator, Iterator>& iterators() {
  static std::map<FSIterator, Iterator> open;
  return open;
}

std::string pascalText(ConstStr255Param s) { return s == nullptr ? std::string() : std::string((const char*)s + 1, s[0]); }

OSErr refOfName(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName, FSRef* ref) {
  FSSpec fsspec;
  OSErr err = FSMakeFSSpec(vRefNum, dirID, fileName, &fsspec);
  if (err != noErr) return err;
  return FSpMakeFSRef(&fsspec, ref);
}

}  // namespace

OSErr FSCreateFileUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                          FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo, FSRef* newRef,
                          FSSpec* newSpec) {
  std::string path;
  if (OSErr err = childOf(parentRef, nameLength, name, &path); err != noErr) return err;
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return OSErrFromErrno(errno);
  close(fd);
  // A sidecar left behind by an earlier file of this name is not this file's.
  unlink(SidecarPath(path).c_str());
  if ((whichInfo & kFSCatInfoFinderInfo) && catalogInfo != nullptr && !WriteFinderInfo(path, catalogInfo->finderInfo)) {
    unlink(path.c_str());
    return ioErr;
  }
  return finishCreation(path, newRef, newSpec);
}

OSErr FSCreateDirectoryUnicode(const FSRef* parentRef, UniCharCount nameLength, const UniChar* name,
                               FSCatalogInfoBitmap, const FSCatalogInfo*, FSRef* newRef, FSSpec* newSpec,
                               UInt32* newDirID) {
  std::string path;
  if (OSErr err = childOf(parentRef, nameLength, name, &path); err != noErr) return err;
  if (mkdir(path.c_str(), 0755) != 0) return OSErrFromErrno(errno);
  FSRef ref;
  if (OSErr err = finishCreation(path, &ref, newSpec); err != noErr) return err;
  if (newRef != nullptr) *newRef = ref;
  if (newDirID != nullptr) *newDirID = ref.node;
  return noErr;
}

OSErr FSDeleteObject(const FSRef* ref) {
  std::string path;
  if (OSErr err = PathOfRef(ref, &path); err != noErr) return err;
  if (ref->node == fsRtDirID) return fBsyErr;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return OSErrFromErrno(errno);
  if (VolumeIsReadOnly(ParentPath(path))) return vLckdErr;
  if (S_ISDIR(st.st_mode)) {
    if (!FolderItemNames(path).empty()) return fBsyErr;
    // What is left are sidecars of items that are gone: they go with the folder.
    if (DIR* dir = opendir(path.c_str())) {
      while (dirent* entry = readdir(dir))
        if (IsSidecarName(entry->d_name)) unlink(childPath(path, entry->d_name).c_str());
      closedir(dir);
    }
    if (rmdir(path.c_str()) != 0) return OSErrFromErrno(errno);
  } else {
    if (IsLocked(st) && !S_ISLNK(st.st_mode)) return fLckdErr;
    if (ItemHasOpenFork(ref)) return fBsyErr;
    if (unlink(path.c_str()) != 0) return OSErrFromErrno(errno);
  }
  unlink(SidecarPath(path).c_str());
  return noErr;
}

OSErr FSRenameUnicode(const FSRef* ref, UniCharCount nameLength, const UniChar* name, TextEncoding, FSRef* newRef) {
  std::string path;
  if (OSErr err = PathOfRef(ref, &path); err != noErr) return err;
  if (ref->node == fsRtDirID) return paramErr;  // volumes are renamed by their owner
  FSRef parent;
  if (OSErr err = RefForPath(ParentPath(path), &parent); err != noErr) return err;
  std::string target;
  if (OSErr err = childOf(&parent, nameLength, name, &target); err != noErr) return err;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return OSErrFromErrno(errno);
  if (IsLocked(st) && !S_ISLNK(st.st_mode)) return fLckdErr;
  if (target != path) {
    struct stat existing {};
    if (lstat(target.c_str(), &existing) == 0) return dupFNErr;
    if (std::rename(path.c_str(), target.c_str()) != 0) return OSErrFromErrno(errno);
    std::string sidecar = SidecarPath(path);
    if (access(sidecar.c_str(), F_OK) == 0) std::rename(sidecar.c_str(), SidecarPath(target).c_str());
    else unlink(SidecarPath(target).c_str());
    NodeMoved(ref->volume, ref->node, target);
  }
  if (newRef != nullptr) *newRef = *ref;
  return noErr;
}

OSErr FSCopyObjectSync(const FSRef* source, const FSRef* destDir, const HFSUniStr255* destName, FSRef* target) {
  std::string from;
  if (OSErr err = PathOfRef(source, &from); err != noErr) return err;
  struct stat st {};
  if (stat(from.c_str(), &st) != 0) return OSErrFromErrno(errno);
  if (!S_ISREG(st.st_mode)) return notAFileErr;
  HFSUniStr255 name;
  if (destName != nullptr) name = *destName;
  else if (!UnicodeNameFromPosix(LastComponent(from), &name)) return bdNamErr;
  std::string to;
  if (OSErr err = childOf(destDir, name.length, name.unicode, &to); err != noErr) return err;
  if (OSErr err = copyBytes(from, to); err != noErr) return err;
  unlink(SidecarPath(to).c_str());
  if (access(SidecarPath(from).c_str(), F_OK) == 0) {
    if (OSErr err = copyBytes(SidecarPath(from), SidecarPath(to)); err != noErr) {
      unlink(to.c_str());
      return err;
    }
  }
  chmod(to.c_str(), st.st_mode & 07777);
  FSRef copy;
  if (OSErr err = RefForPath(to, &copy); err != noErr) return err;
  if (target != nullptr) *target = copy;
  return noErr;
}

OSErr HCreate(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName, OSType creator, OSType fileType) {
  FSSpec fsspec;
  OSErr err = FSMakeFSSpec(vRefNum, dirID, fileName, &fsspec);
  if (err == noErr) return dupFNErr;
  if (err != fnfErr) return err;
  FSRef folder;
  FSSpec folderSpec{fsspec.vRefNum, fsspec.parID, {0}};
  if (OSErr e = FSpMakeFSRef(&folderSpec, &folder); e != noErr) return e;
  HFSUniStr255 name;
  if (!UnicodeNameFromPosix(PosixNameFromMacRoman(pascalText(fsspec.name)), &name)) return bdNamErr;
  FSCatalogInfo info{};
  info.finderInfo = FileInfo{fileType, creator, 0, {0, 0}, 0};
  return FSCreateFileUnicode(&folder, name.length, name.unicode, kFSCatInfoFinderInfo, &info, nullptr, nullptr);
}

OSErr HDelete(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName) {
  FSRef ref;
  if (OSErr err = refOfName(vRefNum, dirID, fileName, &ref); err != noErr) return err;
  return FSDeleteObject(&ref);
}

OSErr HRstFLock(SInt16 vRefNum, SInt32 dirID, ConstStr255Param fileName) {
  FSRef ref;
  if (OSErr err = refOfName(vRefNum, dirID, fileName, &ref); err != noErr) return err;
  FSCatalogInfo info{};
  info.nodeFlags = 0;
  return FSSetCatalogInfo(&ref, kFSCatInfoNodeFlags, &info);
}

OSStatus FNNotify(const FSRef* ref, UInt32, UInt32) {
  std::string path;
  return PathOfRef(ref, &path);
}

OSErr FSOpenIterator(const FSRef* container, UInt32 iteratorFlags, FSIterator* iterator) {
  if (iterator == nullptr) return paramErr;
  std::string folder;
  if (OSErr err = PathOfRef(container, &folder); err != noErr) return err;
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return errFSNotAFolder;
  static FSIterator nextIterator = 1;
  *iterator = nextIterator++;
  iterators()[*iterator] = Iterator{folder, iteratorFlags};
  return noErr;
}

OSErr FSGetCatalogInfoBulk(FSIterator iterator, UInt32 maximumObjects, UInt32* actualObjects, Boolean* containerChanged,
                           FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfos, FSRef* refs, FSSpec* specs,
                           HFSUniStr255* names) {
  if (actualObjects != nullptr) *actualObjects = 0;
  if (containerChanged != nullptr) *containerChanged = false;
  auto found = iterators().find(iterator);
  if (found == iterators().end()) return errFSIteratorNotFound;
  Iterator& it = found->second;
  auto items = FolderItemNames(it.folder);
  size_t start = (it.flags & kFSIterateDelete) ? 0 : it.next;
  UInt32 count = 0;
  for (size_t i = start; i < items.size() && count < maximumObjects; ++i) {
    FSRef ref;
    if (OSErr err = RefForPath(childPath(it.folder, items[i]), &ref); err != noErr) continue;
    OSErr err = FSGetCatalogInfo(&ref, whichInfo, catalogInfos ? &catalogInfos[count] : nullptr,
                                 names ? &names[count] : nullptr, specs ? &specs[count] : nullptr, nullptr);
    if (err != noErr) return err;
    if (refs != nullptr) refs[count] = ref;
    ++count;
  }
  it.next = start + count;
  if (actualObjects != nullptr) *actualObjects = count;
  return count == 0 ? OSErr(errFSNoMoreItems) : OSErr(noErr);
}

OSErr FSCloseIterator(FSIterator iterator) {
  return iterators().erase(iterator) ? OSErr(noErr) : OSErr(errFSIteratorNotFound);
}
