// Opening files named by volume, folder id and name: data forks with aliases resolved, resource forks.
#include "system/fileopeners.h"

#include "platform/core/files/catalog.h"
#include "platform/core/files/forks.h"
#include "platform/core/files/resourcefork.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "system/filerefs.h"
#include "system/handletext.h"
#include "system/projectfile.h"

namespace {

constexpr SInt32 kFileSystemFailure = 227;
constexpr size_t kShortPathMax = 255;

// The item's own name, volume and parent folder.
bool describe(const FSRef* ref, std::string* name, SInt16* volume, SInt32* folderid) {
  FSCatalogInfo info;
  HFSUniStr255 unicode;
  if (FSGetCatalogInfo(ref, kFSCatInfoVolume | kFSCatInfoParentDirID, &info, &unicode, nullptr, nullptr) != noErr)
    return false;
  if (!UTF16ToMacRoman(std::u16string_view(reinterpret_cast<const char16_t*>(unicode.unicode), unicode.length), name))
    return false;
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
