// Creating and deleting files and folders, folder trees, Finder notices and the folder list.
#include "system/fileops.h"

#include "platform/core/files/catalog.h"
#include "platform/core/files/fsobjects.h"
#include "platform/core/utf.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "system/filerefs.h"
#include "system/longpaths.h"
#include "system/pathforms.h"
#include "system/projectfile.h"
#include "values/handlearrays.h"

#include <unistd.h>

#include <cstring>
#include <memory>

namespace {

constexpr SInt32 kFileSystemFailure = 227;
constexpr int kDeleteAttempts = 11;
constexpr useconds_t kBusyWait = 50000;  // 0.05 s
constexpr OSType kUnknownCode = fourcc("????");

struct URLRelease {
  void operator()(const FileURL* url) const { CFURLRelease(url); }
};
using URLHolder = std::unique_ptr<const FileURL, URLRelease>;

SInt32 failed(OSErr err) {
  lastsyserr = err;
  return kFileSystemFailure;
}

OSErr folderRef(SInt16 volume, SInt32 folderid, FSSpec* folderSpec, FSRef* folder) {
  *folderSpec = FSSpec{volume, folderid, {0}};
  if (OSErr err = MakeCanonFSSpec(folderSpec); err != noErr) return err;
  return FSpMakeFSRef(folderSpec, folder);
}

OSErr setLock(const FSRef* ref, bool locked) {
  FSCatalogInfo info{};
  info.nodeFlags = locked ? kFSNodeLockedMask : 0;
  return FSSetCatalogInfo(ref, kFSCatInfoNodeFlags, &info);
}

OSErr emptyLevel(const FSRef* folder) {
  FSIterator iterator;
  if (OSErr err = FSOpenIterator(folder, kFSIterateDelete, &iterator); err != noErr) return err;
  OSErr err = noErr;
  while (err == noErr) {
    UInt32 count = 0;
    FSCatalogInfo info;
    FSRef item;
    err = FSGetCatalogInfoBulk(iterator, 1, &count, nullptr, kFSCatInfoNodeFlags, &info, &item, nullptr, nullptr);
    if (err != noErr) break;
    if (info.nodeFlags & kFSNodeIsDirectoryMask) err = emptyLevel(&item);
    if (err == noErr && (info.nodeFlags & kFSNodeLockedMask)) err = setLock(&item, false);
    if (err == noErr) err = FSDeleteObject(&item);
  }
  FSCloseIterator(iterator);
  return err == errFSNoMoreItems ? OSErr(noErr) : err;
}

OSErr deleteUnlocking(SInt16 volume, SInt32 folderid, ConstStr255Param name) {
  OSErr err = HDelete(volume, folderid, name);
  if (err == fLckdErr) {
    if (OSErr unlock = HRstFLock(volume, folderid, name); unlock != noErr) return unlock;
    err = HDelete(volume, folderid, name);
  }
  return err;
}

// Empties the folder (volume, folderid) through the short-name calls, first item first.
OSErr emptyByIndex(SInt16 volume, SInt32 folderid) {
  while (true) {
    Str255 name = {0};
    CInfoPBRec pb{};
    pb.ioNamePtr = name;
    pb.ioVRefNum = volume;
    pb.ioDirID = folderid;
    pb.ioFDirIndex = 1;
    OSErr err = PBGetCatInfoSync(&pb);
    if (err == fnfErr) return noErr;
    if (err != noErr) return err;
    if (pb.ioFlAttrib & 0x10) {
      if (OSErr e = emptyByIndex(volume, pb.ioDirID); e != noErr) return e;
    }
    if (OSErr e = deleteUnlocking(volume, folderid, name); e != noErr) return e;
  }
}

OSErr notifyRef(const FSRef* folder) { return FNNotify(folder, kFNDirectoryModifiedMessage, 0); }

}  // namespace

OSErr fscreatefile(SInt16 volume, SInt32 folderid, ConstStr255Param name, OSType type, OSType creator, FSSpec* fsspec,
                   FSRef* ref) {
  HFSUniStr255 unicode;
  if (stringtounistr255(name, &unicode) != noErr) return bdNamErr;
  FSSpec folderSpec;
  FSRef folder;
  if (OSErr err = folderRef(volume, folderid, &folderSpec, &folder); err != noErr) return err;
  FSRef made{};
  FSSpec madeSpec{};
  OSErr err = FSCreateFileUnicode(&folder, unicode.length, unicode.unicode, kFSCatInfoNone, nullptr, &made, &madeSpec);
  if (err == noErr) {
    FSCatalogInfo info{};
    if (OSErr e = FSGetCatalogInfo(&made, kFSCatInfoFinderInfo, &info, nullptr, nullptr, nullptr); e != noErr) return e;
    info.finderInfo.fileType = type != 0 ? type : kUnknownCode;
    info.finderInfo.fileCreator = creator != 0 ? creator : kUnknownCode;
    if (OSErr e = FSSetCatalogInfo(&made, kFSCatInfoFinderInfo, &info); e != noErr) return e;
  } else if (err != dupFNErr) {
    return err;
  } else {
    madeSpec = folderSpec;
    made = FSRef{};
  }
  if (fsspec) *fsspec = madeSpec;
  if (ref) *ref = made;
  return err;
}

OSErr fsoverwritefile(SInt16 volume, SInt32 folderid, ConstStr255Param name, OSType type, OSType creator,
                      FSSpec* fsspec, FSRef* ref) {
  OSErr err = fscreatefile(volume, folderid, name, type, creator, fsspec, ref);
  if (err != dupFNErr) return err;
  if (SInt32 deleted = fspdeletefile(volume, folderid, name); deleted != 0) return OSErr(lastsyserr);
  return fscreatefile(volume, folderid, name, type, creator, fsspec, ref);
}

SInt32 fspcreatedir(SInt16 volume, SInt32 folderid, ConstStr255Param name, SInt32* newfolderid, FSRef* ref) {
  std::string text(PascalView(name));
  if (text.empty()) return kFileSystemFailure;
  if (text.back() == ':') text.pop_back();
  if (text.empty()) return kFileSystemFailure;
  Str255 folderName;
  SetPascal(folderName, text);
  CFURLRef made = nullptr;
  SInt32 err = newgetlongpath(folderName, volume, folderid, nullptr, &made);
  URLHolder url(made);
  if (err != 0 && err != dupFNErr) return failed(OSErr(err));
  if (!url) return failed(coreFoundationUnknownErr);
  URLHolder parentURL(CFURLCreateCopyDeletingLastPathComponent(url.get()));
  auto last = CFURLCopyLastPathComponent(url.get());
  FSRef parent;
  const std::u16string units = last ? UTF8ToUTF16(*last) : std::u16string();
  if (!parentURL || !CFURLGetFSRef(parentURL.get(), &parent) || units.empty() || units.size() > 255)
    return coreFoundationUnknownErr;
  OSErr created = FSCreateDirectoryUnicode(&parent, units.size(), reinterpret_cast<const UniChar*>(units.data()),
                                           kFSCatInfoNone, nullptr, nullptr, nullptr, nullptr);
  if (created != noErr && created != dupFNErr) return failed(created);
  FSRef folder;
  if (!CFURLGetFSRef(url.get(), &folder)) return bdNamErr;
  if (newfolderid) *newfolderid = SInt32(folder.node);
  if (ref) *ref = folder;
  return 0;
}

SInt32 fspdeletefile(SInt16 volume, SInt32 folderid, ConstStr255Param name) {
  FSRef ref;
  if (OSErr err = FSMakeFSRef(volume, folderid, name, &ref); err != noErr) return failed(err);
  return fsrefdeletefile(&ref);
}

SInt32 fsrefdeletefile(const FSRef* ref) {
  FSCatalogInfo info{};
  if (OSErr err = FSGetCatalogInfo(ref, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr); err != noErr)
    return failed(err);
  bool unlocked = false;
  if (info.nodeFlags & kFSNodeLockedMask) {
    if (OSErr err = setLock(ref, false); err != noErr) return failed(err);
    unlocked = true;
  }
  OSErr err = FSDeleteObject(ref);
  for (int attempt = 1; err == fBsyErr && attempt < kDeleteAttempts; ++attempt) {
    usleep(kBusyWait);
    err = FSDeleteObject(ref);
  }
  if (err == noErr) return 0;
  // The file stays: it keeps the lock it had.
  if (unlocked) setLock(ref, true);
  return failed(err);
}

OSErr FSDeleteContainer(const FSRef* folder) {
  FSCatalogInfo info{};
  if (OSErr err = FSGetCatalogInfo(folder, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr); err != noErr) return err;
  if (!(info.nodeFlags & kFSNodeIsDirectoryMask)) return dirNFErr;
  if (OSErr err = emptyLevel(folder); err != noErr) return err;
  if (info.nodeFlags & kFSNodeLockedMask) setLock(folder, false);
  return FSDeleteObject(folder);
}

OSErr FSDeleteContainerContents(const FSRef* folder) { return emptyLevel(folder); }

OSErr DeleteDirectory(SInt16 volume, SInt32 folderid, ConstStr255Param name) {
  Str255 itemName;
  SetPascal(itemName, PascalView(name));
  CInfoPBRec pb{};
  pb.ioNamePtr = itemName;
  pb.ioVRefNum = volume;
  pb.ioDirID = folderid;
  pb.ioFDirIndex = itemName[0] == 0 ? -1 : 0;
  if (OSErr err = PBGetCatInfoSync(&pb); err != noErr) return err;
  if (!(pb.ioFlAttrib & 0x10)) return dirNFErr;
  SInt16 itemVolume = pb.ioVRefNum;
  SInt32 itemFolder = pb.ioDirID;
  SInt32 parent = pb.ioParID;
  if (OSErr err = emptyByIndex(itemVolume, itemFolder); err != noErr) return err;
  // The folder itself, by its name in its parent.
  CInfoPBRec self{};
  Str255 selfName = {0};
  self.ioNamePtr = selfName;
  self.ioVRefNum = itemVolume;
  self.ioDirID = itemFolder;
  self.ioFDirIndex = -1;
  if (OSErr err = PBGetCatInfoSync(&self); err != noErr) return err;
  return deleteUnlocking(itemVolume, parent, selfName);
}

OSErr hideFileExtension(const FSSpec* fsspec, short hide) {
  FSRef ref;
  if (OSErr err = FSpMakeFSRef(fsspec, &ref); err != noErr) return err;
  FSCatalogInfo info{};
  if (OSErr err = FSGetCatalogInfo(&ref, kFSCatInfoFinderInfo | kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr);
      err != noErr)
    return err;
  if (info.nodeFlags & kFSNodeIsDirectoryMask) return noErr;  // folders keep no Finder information here
  info.finderInfo.finderFlags = hide ? (info.finderInfo.finderFlags | kExtensionIsHidden)
                                     : (info.finderInfo.finderFlags & ~kExtensionIsHidden);
  return FSSetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info);
}

OSErr FNNotifyByFolderID(SInt16 volume, SInt32 folderid) {
  FSSpec fsspec{volume, folderid, {0}};
  if (OSErr err = MakeCanonFSSpec(&fsspec); err != noErr) return err;
  return FNNotifyByFolderFSSpec(&fsspec);
}

OSErr FNNotifyByFolderFSSpec(const FSSpec* fsspec) {
  FSRef folder;
  if (OSErr err = FSpMakeFSRef(fsspec, &folder); err != noErr) return err;
  return notifyRef(&folder);
}

OSErr FNNotifyByFileFSSpec(const FSSpec* fsspec) { return FNNotifyByFolderID(fsspec->vRefNum, fsspec->parID); }

OSErr FNNotifyByFolderPath(ConstStr255Param path) {
  FSSpec fsspec;
  if (OSErr err = FSMakeFSSpec(0, 0, path, &fsspec); err != noErr) return err;
  return FNNotifyByFolderFSSpec(&fsspec);
}

OSErr FNNotifyByFilePath(ConstStr255Param path) {
  FSSpec fsspec;
  OSErr err = FSMakeFSSpec(0, 0, path, &fsspec);
  if (err != noErr && err != fnfErr) return err;
  return FNNotifyByFileFSSpec(&fsspec);
}

void killdir(SInt16 volume, SInt32 folderid) {
  Handle list = mainglobals.dirlist;
  if (list == nullptr) return;
  long count = long(GetHandleSize(list) / Size(sizeof(dirlistentry)));
  for (long i = 0; i < count; ++i) {
    dirlistentry entry;
    std::memcpy(&entry, *list + i * sizeof(dirlistentry), sizeof entry);
    if (entry.volume != volume || entry.dirid != folderid) continue;
    if (entry.uses < 2) {
      qdelete(list, i, Size(sizeof(dirlistentry)));
    } else {
      --entry.uses;
      std::memcpy(*list + i * sizeof(dirlistentry), &entry, sizeof entry);
    }
    return;
  }
}
