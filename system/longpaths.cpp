// Long paths and names of (volume, folder, name) triples, folder paths and path splitting.
#include "system/longpaths.h"

#include "platform/core/files/catalog.h"
#include "platform/core/files/forks.h"
#include "platform/core/files/nametext.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "system/filerefs.h"
#include "system/handletext.h"
#include "system/pathforms.h"
#include "system/projectfile.h"
#include "values/strings.h"

#include <array>
#include <cstring>
#include <memory>

// Converts between volume, folder and name triples and full paths, mostly by way of an FSRef. An
// existing item gives its own path; for a missing one, newgetlongpath and getlongpath join the
// name to its folder's path, while getpath climbs the catalog through rcr instead. The rest splits
// paths, tells files, folders and packages apart, and holds the two filter pointers that the
// searches in system/locate.cpp read and write through. Handles given out belong to the caller.
OSType* cktype = nullptr;
OSType* ckcreator = nullptr;

namespace {

constexpr SInt32 kMemoryShort = 37;
constexpr SInt32 kFileSystemFailure = 227;
// getlongname's answer when the converted name is longer than the 255 bytes of a Pascal string;
// the name it hands out is then empty.
constexpr SInt32 kNotMacRoman = 237;
// The most bytes the name field of an FSSpec holds besides its length byte; copying more would
// overrun it.
constexpr size_t kSpecNameMax = 63;

constexpr std::array<std::string_view, 7> kPackageExtensions = {".app",    ".bundle", ".pkg",      ".plugin",
                                                                 ".rtfd",   ".xcode",  ".xcodeproj"};

// Lets URLHolder release the URL on every way out of a function, early returns included.
struct URLRelease {
  void operator()(const FileURL* url) const { CFURLRelease(url); }
};
using URLHolder = std::unique_ptr<const FileURL, URLRelease>;

bool isPackageFolder(const FSRef* ref) {
  FSCatalogInfo info;
  HFSUniStr255 unicode;
  if (FSGetCatalogInfo(ref, kFSCatInfoNodeFlags | kFSCatInfoFinderInfo, &info, &unicode, nullptr, nullptr) != noErr)
    return false;
  if (!(info.nodeFlags & kFSNodeIsDirectoryMask)) return false;
  // The bundle bit settles it before the name is looked at, so a marked folder needs no extension.
  if (info.finderInfo.finderFlags & kHasBundle) return true;
  const std::string name = MacRomanFileName(std::u16string_view(reinterpret_cast<const char16_t*>(unicode.unicode), unicode.length));
  auto dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  // The extension runs from the last dot and must match exactly, case included: "Tool.app" counts,
  // "Tool.APP" and "Tool.app.old" do not.
  std::string_view extension = std::string_view(name).substr(dot);
  for (auto known : kPackageExtensions)
    if (extension == known) return true;
  return false;
}

// Writes the path of the folder the request names, root first, at *at with *room bytes left:
// 0, 1 when a name does not fit, or the catalog's error.
SInt32 rcr(unsigned char** at, SInt32* room, CInfoPBRec* request) {
  Str255 name = {0};
  request->ioNamePtr = name;
  // Index -1 asks for the folder whose id is in ioDirID itself; the name pointer is then just an
  // output.
  request->ioFDirIndex = -1;
  if (OSErr err = PBGetCatInfoSync(request); err != noErr) return err;
  // The recursion ends at the volume's root. The parents are written before this folder's own
  // name, which is what puts the root first.
  if (request->ioDirID != SInt32(fsRtDirID)) {
    CInfoPBRec parent{};
    parent.ioVRefNum = request->ioVRefNum;
    parent.ioDirID = request->ioParID;
    if (SInt32 err = rcr(at, room, &parent); err != 0) return err;
  }
  // The added 1 is for the ':'. With 9 bytes left, "Disk" takes 5 and leaves 4; "Work" then needs
  // 5 and is refused, so the text stops at "Disk:".
  if (name[0] + 1 > *room) return 1;
  std::memcpy(*at, name + 1, name[0]);
  *at += name[0];
  *(*at)++ = ':';
  *room -= name[0] + 1;
  return 0;
}

// Answers -1 for an item that is missing or can't be read, so isfolder and isfile both say 0 for
// it: one is not the negation of the other.
SInt32 itemFlags(ConstStr255Param name, SInt16 volume, SInt32 folderid, UInt16* flags) {
  FSRef ref;
  if (FSMakeFSRef(volume, folderid, name, &ref) != noErr || !FSRefValid(&ref)) return -1;
  FSCatalogInfo info;
  if (FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags, &info, nullptr, nullptr, nullptr) != noErr) return -1;
  *flags = info.nodeFlags;
  return 0;
}

}  // namespace

SInt32 newgetlongpath(ConstStr255Param name, SInt16 volume, SInt32 folderid, Handle* path, CFURLRef* url) {
  FSSpec fsspec{volume, folderid, {0}};
  Handle made = nullptr;
  bool appendName = true;
  size_t length = name == nullptr ? 0 : name[0];
  // A name over 63 bytes doesn't fit the FSSpec, so it skips the lookup and is joined to the
  // folder's path below.
  if (length >= 1 && length <= kSpecNameMax) {
    std::memcpy(fsspec.name, name, length + 1);
    FSRef ref;
    if (FSpMakeFSRef(&fsspec, &ref) == noErr) {
      if (SInt32 err = FSRefMakeHFSPath(&ref, &made); err != 0) return err;
      appendName = false;
    }
    // With its name emptied the FSSpec stands for the folder, which the next step resolves.
    fsspec.name[0] = 0;
  }
  if (appendName) {
    if (MakeCanonFSSpec(&fsspec) != noErr) return kFileSystemFailure;
    FSRef folder;
    if (FSpMakeFSRef(&fsspec, &folder) != noErr) return kFileSystemFailure;
    if (SInt32 err = FSRefMakeHFSPath(&folder, &made); err != 0) return err;
    // No separator is added, so this relies on the folder's path ending in ':': "Disk:Work:" and
    // "new" give "Disk:Work:new".
    if (length > 0 && stringandhand(name, made) != 0) {
      DisposeHandle(made);
      return kMemoryShort;
    }
  }
  SInt32 result = 0;
  if (url != nullptr) {
    // hfspath2url reads a C string; the zero added for it is cut off again afterwards, so the
    // caller's handle holds just the path.
    if (nullterminate(made) != 0) {
      DisposeHandle(made);
      return kMemoryShort;
    }
    result = hfspath2url(*made, url);
    SetHandleSize(made, GetHandleSize(made) - 1);
  }
  // The path is handed over even when the URL conversion failed, so the caller must dispose of it
  // whatever the result.
  if (path != nullptr) *path = made;
  else DisposeHandle(made);
  return result;
}

SInt32 getlongpath(ConstStr255Param name, Handle* path, SInt32* length, SInt16 volume, SInt32 folderid) {
  FSSpec fsspec{volume, folderid, {0}};
  if (name != nullptr) std::memcpy(fsspec.name, name, std::min<size_t>(name[0], kSpecNameMax) + 1);
  // The copy above brought the original length byte along: for a name of 80 bytes it still says 80
  // and is set to the 63 copied.
  fsspec.name[0] = UInt8(std::min<size_t>(fsspec.name[0], kSpecNameMax));
  if (MakeCanonFSSpec(&fsspec) != noErr) return kFileSystemFailure;
  FSRef ref;
  std::string text;
  if (FSpMakeFSRef(&fsspec, &ref) == noErr) {
    URLHolder url(CFURLCreateFromFSRef(&ref));
    if (!url) return kMemoryShort;
    auto hfs = CFURLCopyFileSystemPath(url.get(), kCFURLHFSPathStyle);
    if (!hfs) return kMemoryShort;
    text = MacRomanFileText(*hfs);
    if (CFURLHasDirectoryPath(url.get()) && text.back() != ':') text += ':';
  } else {
    // The item doesn't exist, so a second FSSpec without the name is needed to reach its folder.
    FSSpec folderSpec{volume, folderid, {0}};
    if (MakeCanonFSSpec(&folderSpec) != noErr) return kFileSystemFailure;
    FSRef folder;
    if (FSpMakeFSRef(&folderSpec, &folder) != noErr) return kFileSystemFailure;
    Handle folderPath = nullptr;
    if (FSRefMakeHFSPath(&folder, &folderPath) != 0) return kMemoryShort;
    text = handletext(folderPath) + std::string(PascalView(fsspec.name));
    DisposeHandle(folderPath);
  }
  Handle made = newhandlewith(text);
  if (made == nullptr) return kMemoryShort;
  *path = made;
  if (length) *length = SInt32(text.size());
  return 0;
}

SInt32 getlongname(ConstStr255Param name, SInt16 volume, SInt32 folderid, Handle* longname, SInt32* length) {
  if (length) *length = 0;
  FSSpec fsspec;
  OSErr err = FSMakeFSSpec(volume, folderid, name, &fsspec);
  FSRef ref;
  if (err != noErr || FSpMakeFSRef(&fsspec, &ref) != noErr) return kFileSystemFailure;
  URLHolder url(CFURLCreateFromFSRef(&ref));
  if (!url) return kMemoryShort;
  Str255 result = {0};
  SInt32 answer = 0;
  if (auto last = CFURLCopyLastPathComponent(url.get())) {
    const std::string macRoman = MacRomanFileText(*last);
    if (macRoman.size() <= 255) SetPascal(result, macRoman);
    else answer = kNotMacRoman;
  }
  // Reached for an empty name too, so the caller owns a handle both on 0 and on kNotMacRoman.
  if (stringtonewh(result, longname) != 0) return kMemoryShort;
  if (length) *length = result[0];
  return answer;
}

SInt32 getpath(StringPtr out, SInt16 capacity, SInt16 volume, SInt32 folderid) {
  out[0] = 0;
  // The capacity includes the length byte, which has already been written, so the buffer needs at
  // least one byte even for capacity 0.
  if (capacity < 1) return 0;
  unsigned char* at = out + 1;
  SInt32 room = capacity - 1;
  CInfoPBRec request{};
  request.ioVRefNum = volume;
  request.ioDirID = folderid;
  SInt32 err = rcr(&at, &room, &request);
  // The length is set on failure too, leaving the leading folders that fitted.
  out[0] = UInt8(at - (out + 1));
  if (err == 0) return 0;
  // rcr's 1 is its own mark for lack of room and can't be mistaken for a system error, as those
  // are negative.
  lastsyserr = err == 1 ? errFSNameTooLong : err;
  return kFileSystemFailure;
}

SInt32 splitnames(Handle path, Handle* folder, Handle* name) {
  std::string text = handletext(path);
  auto colon = text.rfind(':');
  if (folder != nullptr) {
    *folder = nullptr;
    // The folder keeps its ':': "Disk:Work:a" gives "Disk:Work:" and "a". A path without one
    // leaves the folder handle null, which is no error.
    if (colon != std::string::npos && (*folder = newhandlewith(text.substr(0, colon + 1))) == nullptr) return MemError();
  }
  *name = newhandlewith(colon == std::string::npos ? text : text.substr(colon + 1));
  return *name == nullptr ? MemError() : 0;
}

void shortsplitnames(ConstStr255Param path, StringPtr folder, StringPtr name) {
  std::string_view text = PascalView(path);
  auto colon = text.rfind(':');
  // Cuts a part at the first return or zero byte. The length 2 is given because a plain literal
  // would end at its zero.
  auto upToStop = [](std::string_view part) { return part.substr(0, part.find_first_of(std::string_view("\r\0", 2))); };
  // The text is a view of the path's own bytes and the name is read after this write, so the
  // folder buffer must not overlap the path.
  SetPascal(folder, colon == std::string_view::npos ? std::string_view() : upToStop(text.substr(0, colon + 1)));
  SetPascal(name, upToStop(colon == std::string_view::npos ? text : text.substr(colon + 1)));
}

short isfolder(ConstStr255Param name, SInt16 volume, SInt32 folderid) {
  UInt16 flags = 0;
  return itemFlags(name, volume, folderid, &flags) == 0 && (flags & kFSNodeIsDirectoryMask) ? 1 : 0;
}

short isfile(ConstStr255Param name, SInt16 volume, SInt32 folderid) {
  UInt16 flags = 0;
  return itemFlags(name, volume, folderid, &flags) == 0 && !(flags & kFSNodeIsDirectoryMask) ? 1 : 0;
}

short FSRefIsPackage(const FSRef* ref) { return isPackageFolder(ref) ? 1 : 0; }

short FSpIsPackage(const FSSpec* fsspec, SInt32* folderid) {
  FSRef ref;
  if (FSpMakeFSRef(fsspec, &ref) != noErr || !isPackageFolder(&ref)) return 0;
  // Gives the id of the folder that contains the package, not of the package itself; it stays
  // untouched when the answer is 0.
  if (folderid) *folderid = fsspec->parID;
  return 1;
}

OSErr flushfile(SInt16 refnum) { return FSFlushFork(refnum); }

// Keeps the pointers, not the values, so the variables must outlive the searches that use them. A
// null pointer reads as code 0, which accepts anything.
void setcodes(OSType* type, OSType* creator) {
  cktype = type;
  ckcreator = creator;
}
