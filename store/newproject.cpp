// Writing a new project under a scratch name and renaming it over the final one.
#include "store/newproject.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/files/catalog.h"
#include "platform/core/files/fsobjects.h"
#include "platform/core/files/items.h"
#include "platform/core/files/volumes.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "store/cardindex.h"
#include "store/fatal.h"
#include "store/newobjects.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/projectrecord.h"
#include "store/storefile.h"
#include "system/filerefs.h"
#include "system/fileops.h"

namespace {

constexpr short kCannotMake = 44;
constexpr UInt64 kLeastFreeBytes = 29999;
constexpr OSType kProjectType = fourcc("TQAx");

// The sidecar that carries a file's type and creator: "._name" beside it.
std::filesystem::path sidecarof(const std::filesystem::path& file) {
  return file.parent_path() / ("._" + file.filename().string());
}

// 0 when nothing of that name exists or it is an unlocked project file of the engine.
short replaceable(SInt16 volume, SInt32 folderid, ConstStr255Param name) {
  FSRef ref{};
  if (FSMakeFSRef(volume, folderid, name, &ref) != noErr) return 0;
  FSCatalogInfo info{};
  if (FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags | kFSCatInfoFinderInfo, &info, nullptr, nullptr, nullptr) != noErr)
    return 0;
  // An open project is in use: replacing its file would pull the store out from under it.
  for (const file* f = mainglobals.openfiles; f != nullptr; f = f->next)
    if (f->fs.ref.volume == ref.volume && f->fs.ref.node == ref.node) return kCannotMake;
  const bool ours = (info.nodeFlags & (kFSNodeIsDirectoryMask | kFSNodeLockedMask)) == 0 &&
                    info.finderInfo.fileType == kProjectType &&
                    info.finderInfo.fileCreator == mainglobals.ownersignature;
  return ours ? 0 : kCannotMake;
}

OSErr settypeandcreator(const FSRef* ref, short hideextension) {
  FSCatalogInfo info{};
  if (const OSErr error = FSGetCatalogInfo(ref, kFSCatInfoFinderInfo, &info, nullptr, nullptr, nullptr)) return error;
  info.finderInfo.fileType = kProjectType;
  info.finderInfo.fileCreator = mainglobals.ownersignature;
  if (hideextension) info.finderInfo.finderFlags |= kExtensionIsHidden;
  return FSSetCatalogInfo(ref, kFSCatInfoFinderInfo, &info);
}

// Records 0 to 4, then the first window with its background and card; store errors are fatal.
void writefirstwindow(SInt16 volume, SInt32 folderid, ConstStr255Param name) {
  file* f = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
  if (f == nullptr) checkerr(memFullErr);
  checkerr(openstar(volume, folderid, name, f));
  checkerr(newprojectrecords(f));
  checkerr(closestar(f));
  DisposePtr(reinterpret_cast<Ptr>(f));
  f = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
  if (f == nullptr) checkerr(memFullErr);
  checkerr(openvir(volume, folderid, name, f));
  Handle book = nullptr;
  checkerr(getvir(f, storewindows, &book));
  checkerr(newind(f, book, 0));
  bookentry entry{};
  checkerr(getbook(f, book, 1, &entry));
  Handle window = nullptr;
  checkerr(getvir(f, SInt32(entry.storeid), &window));
  checkerr(newback(f, window, SInt32(entry.storeid), 0));
  checkerr(putvir(f, SInt32(entry.storeid)));
  checkerr(putvir(f, storewindows));
  checkerr(flushstar(f));
  checkerr(closevir(f));
}

}  // namespace

short makeprojectfile(SInt16 volume, SInt32 folderid, ConstStr255Param name, short hideextension) {
  if (const short refused = replaceable(volume, folderid, name)) return refused;
  const std::string scratch = "." + std::string(PascalView(name)) + ".new";
  if (scratch.size() > 255) return kCannotMake;
  Str255 scratchname;
  SetPascal(scratchname, scratch);
  HDelete(volume, folderid, scratchname);  // left over by an earlier run that ended part-way
  if (createstar(volume, folderid, scratchname) != noErr) return kCannotMake;
  FSRef ref{};
  std::string scratchpath;
  UInt64 free = 0;
  if (FSMakeFSRef(volume, folderid, scratchname, &ref) != noErr || PathOfRef(&ref, &scratchpath) != noErr ||
      settypeandcreator(&ref, hideextension) != noErr || GetVolumeFreeBytes(volume, &free) != noErr ||
      free <= kLeastFreeBytes) {
    HDelete(volume, folderid, scratchname);
    return kCannotMake;
  }
  writefirstwindow(volume, folderid, scratchname);
  // The data and its sidecar each replace the old file's in one step.
  const std::filesystem::path from(scratchpath);
  const std::filesystem::path to = from.parent_path() / PosixNameFromMacRoman(PascalView(name));
  std::error_code failure;
  std::filesystem::rename(sidecarof(from), sidecarof(to), failure);
  if (!failure) std::filesystem::rename(from, to, failure);
  if (failure) {
    HDelete(volume, folderid, scratchname);
    return kCannotMake;
  }
  FNNotifyByFolderID(volume, folderid);
  return 0;
}
