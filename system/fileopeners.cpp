// Opening files named by volume, folder id and name: data forks with aliases resolved, resource forks.
#include "system/fileopeners.h"

#include "platform/core/files/catalog.h"
#include "platform/core/files/forks.h"
#include "platform/core/files/resourcefork.h"
#include "platform/core/files/nametext.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "shell/globals.h"
#include "store/memoryguard.h"
#include "system/filerefs.h"
#include "system/smallroutines.h"
#include "values/runtime.h"
#include "system/handletext.h"
#include "system/projectfile.h"

namespace {

constexpr SInt32 kFileSystemFailure = 227;
constexpr SInt32 kMemoryShort = 37;
constexpr SInt32 kNoPictureFile = 123;
constexpr SInt32 kNoPictureResource = 130;
constexpr long kPictureFileHeader = 512;
constexpr Size kPictureMargin = 40000;
constexpr OSType kPictureType = fourcc("PICT");

struct Folder {
  SInt16 volume;
  SInt32 id;
};

// The standalone opens its own project at start-up when its settings' first word is set.
bool opensOwnProject() {
  Handle settings = mainglobals.settings;
  if (settings == nullptr || GetHandleSize(settings) < 2) return false;
  return ((UInt8((*settings)[0]) << 8) | UInt8((*settings)[1])) != 0;
}

void normaliseFrame(Handle picture) {
  Rect frame;
  QDGetPictureBounds(picture, &frame);
  if (frame.left > frame.right) frame.left = frame.right;
  if (frame.top > frame.bottom) frame.top = frame.bottom;
  QDSetPictureBounds(picture, &frame);
}

// The item's own name, volume and parent folder.
bool describe(const FSRef* ref, std::string* name, SInt16* volume, SInt32* folderid) {
  FSCatalogInfo info;
  HFSUniStr255 unicode;
  if (FSGetCatalogInfo(ref, kFSCatInfoVolume | kFSCatInfoParentDirID, &info, &unicode, nullptr, nullptr) != noErr)
    return false;
  *name = MacRomanFileName(std::u16string_view(reinterpret_cast<const char16_t*>(unicode.unicode), unicode.length));
  *volume = info.volume;
  *folderid = SInt32(info.parentDirID);
  return true;
}

}  // namespace

SInt32 resolvename(Str255 name, SInt16* volume, SInt32* folderid, FSRef* ref) {
  FSRef item;
  if (FSMakeFSRef(*volume, *folderid, name, &item) != noErr) return kFileSystemFailure;
  Boolean isFolder = false, wasAliased = false;
  if (FSResolveAliasFile(&item, false, &isFolder, &wasAliased) != noErr) return kFileSystemFailure;
  if (wasAliased) {
    std::string targetName;
    SInt16 targetVolume;
    SInt32 targetFolder;
    if (!describe(&item, &targetName, &targetVolume, &targetFolder) || targetName.size() > 255) return kFileSystemFailure;
    SetPascal(name, targetName);
    *volume = targetVolume;
    *folderid = targetFolder;
  }
  if (ref != nullptr) *ref = item;
  return 0;
}

OSErr fsopenit(ConstStr255Param name, SInt16 volume, SInt32 folderid, SInt16* forknumber, FSRef* ref,
               SInt16* readwrite) {
  Str255 resolved;
  SetPascal(resolved, PascalView(name));
  FSRef item;
  if (resolvename(resolved, &volume, &folderid, &item) != 0) return fnfErr;
  if (!FSIsFSRefValid(&item)) return fnfErr;
  if (ref != nullptr) *ref = item;
  if (readwrite == nullptr) return myFSOpenFork(&item, 0, nullptr, fsCurPermission, forknumber);
  *readwrite = 0;
  SInt16 fork = -1;
  if (myFSOpenFork(&item, 0, nullptr, fsRdWrPermission, &fork) == noErr && fork != -1) {
    *forknumber = fork;
    *readwrite = 1;
    return noErr;
  }
  return myFSOpenFork(&item, 0, nullptr, fsRdPermission, forknumber);
}

SInt32 resolvelongname(Handle path, SInt16* volume, SInt32* folderid, FSRef* ref) {
  std::string text = withoutnuls(handletext(path));
  FSRef item;
  if (hfspath2fsref(text.c_str(), &item) != 0) {
    if (text.size() >= 256 || text.find(':') != std::string::npos) return kFileSystemFailure;
    Str255 name;
    SetPascal(name, text);
    if (FSMakeFSRef(*volume, *folderid, name, &item) != noErr) return kFileSystemFailure;
  }
  Boolean isFolder = false, wasAliased = false;
  if (FSResolveAliasFile(&item, false, &isFolder, &wasAliased) != noErr) return kFileSystemFailure;
  std::string itemName;
  SInt16 itemVolume;
  SInt32 itemFolder;
  if (!describe(&item, &itemName, &itemVolume, &itemFolder)) return kFileSystemFailure;
  if (!sethandletext(path, itemName)) return kFileSystemFailure;
  *volume = itemVolume;
  *folderid = itemFolder;
  if (ref != nullptr) *ref = item;
  return 0;
}

SInt32 fsopenres(ConstStr255Param name, SInt16 volume, SInt32 folderid, SInt16* resrefnum) {
  Handle path = newhandlewith(PascalView(name));
  if (path == nullptr) return kFileSystemFailure;
  FSRef ref;
  SInt32 resolved = resolvelongname(path, &volume, &folderid, &ref);
  DisposeHandle(path);
  if (resolved != 0) return kFileSystemFailure;
  HFSUniStr255 forkName;
  FSGetResourceForkName(&forkName);
  return FSOpenResourceFile(&ref, forkName.length, forkName.unicode, fsCurPermission, resrefnum);
}

SInt32 getpicture(Handle* picture, ConstStr255Param filename, SInt16 volume, SInt32 folderid, SInt16 resflag,
                  ConstStr255Param resname, SInt16 resid) {
  *picture = nullptr;
  short savedFile = CurResFile();
  short savedCount = countresfiles();
  const auto& g = mainglobals;
  Folder folders[] = {{volume, folderid},
                      {g.appvref, g.appdirid},
                      {g.desktopfolder.vref, g.desktopfolder.dirid},
                      {g.picturesfolder.vref, g.picturesfolder.dirid},
                      {g.extrafolder.vref, g.extrafolder.dirid}};
  size_t searched = opensOwnProject() ? 4 : 5;
  bool found = false;
  SInt16 fork = 0;
  SInt16 resFile = -1;
  for (size_t i = 0; i < searched && !found; ++i) {
    if (folders[i].volume == 0 && folders[i].id == 0 && i > 0) continue;
    if (!resflag) {
      FSRef ref;
      if (fsopenit(filename, folders[i].volume, folders[i].id, &fork, &ref, nullptr) != noErr) continue;
      FSCatalogInfo info{};
      if (FSGetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info, nullptr, nullptr, nullptr) != noErr) {
        myFSCloseFork(fork);
        continue;
      }
      if (info.finderInfo.fileType != kPictureType) {
        myFSCloseFork(fork);
        return kNoPictureFile;
      }
      found = true;
    } else if (fsopenres(filename, folders[i].volume, folders[i].id, &resFile) == noErr) {
      UseResFile(resFile);
      found = true;
    }
  }
  if (!found) return resflag ? kNoPictureResource : kNoPictureFile;

  auto closeResources = [&] {
    if (countresfiles() != savedCount) CloseResFile(resFile);
    UseResFile(savedFile);
  };
  if (!resflag) {
    long length = 0;
    if (GetEOF(fork, &length) != noErr || length - kPictureFileHeader <= 0) {
      myFSCloseFork(fork);
      return kNoPictureFile;
    }
    Size size = length - kPictureFileHeader;
    if (nomemory(size + kPictureMargin)) {
      myFSCloseFork(fork);
      return kMemoryShort;
    }
    Handle data = NewHandle(size);
    if (data == nullptr) {
      myFSCloseFork(fork);
      return kMemoryShort;
    }
    long count = size;
    OSErr err = SetFPos(fork, fsFromStart, kPictureFileHeader);
    if (err == noErr) err = FSRead(fork, &count, *data);
    myFSCloseFork(fork);
    if (err != noErr || count != size) {
      DisposeHandle(data);
      return kNoPictureFile;
    }
    *picture = data;
  } else {
    auto find = [&] { return resname[0] != 0 ? Get1NamedResource(kPictureType, resname) : Get1Resource(kPictureType, resid); };
    Handle resource = find();
    if (resource == nullptr) {
      closeResources();
      return kNoPictureResource;
    }
    long size = GetResourceSizeOnDisk(resource);
    if (nomemory(size + kPictureMargin)) {
      closeResources();
      return kMemoryShort;
    }
    LoadResource(resource);
    DetachResource(resource);
    closeResources();
    *picture = resource;
  }
  normaliseFrame(*picture);
  return 0;
}
