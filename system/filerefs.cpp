// File references from paths: decomposepath and the FSRef/FSSpec conversions around it.
#include "system/filerefs.h"

#include "platform/core/files/catalog.h"
#include "platform/core/files/hfspaths.h"
#include "platform/core/files/nametext.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "shell/windowentry.h"
#include "store/projectrecord.h"
#include "system/handletext.h"
#include "system/longpaths.h"
#include "system/pathforms.h"
#include "system/projectfile.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr SInt32 kMemoryShort = 37;
constexpr SInt32 kNoFolder = 186;
constexpr SInt32 kFileSystemFailure = 227;
constexpr SInt32 kNotMacRoman = 237;
constexpr size_t kShortNameMax = 31;
constexpr size_t kShortPathMax = 255;
constexpr UInt32 kPathLimit = 4096;

struct URLRelease {
  void operator()(const FileURL* url) const { CFURLRelease(url); }
};
using URLHolder = std::unique_ptr<const FileURL, URLRelease>;

struct HandleDisposer {
  void operator()(char** h) const { DisposeHandle(h); }
};
using HandleHolder = std::unique_ptr<char*, HandleDisposer>;

std::string pascal(ConstStr255Param s) { return s == nullptr ? std::string() : std::string(PascalView(s)); }

// The volume and node id of the folder a URL names; false when it names no existing item.
bool folderOfURL(CFURLRef url, SInt16* volume, SInt32* folderid) {
  FSRef ref;
  if (!CFURLGetFSRef(url, &ref)) return false;
  FSCatalogInfo info;
  if (FSGetCatalogInfo(&ref, kFSCatInfoVolume | kFSCatInfoNodeID, &info, nullptr, nullptr, nullptr) != noErr) return false;
  *volume = info.volume;
  *folderid = SInt32(info.nodeID);
  return true;
}

SInt32 longroute(const std::string& text, StringPtr name, SInt16* volume, SInt32* folderid, CFURLRef* url) {
  bool relative = text.front() == ':';
  SInt16 vol = volume ? *volume : 0;
  SInt32 dir = folderid ? *folderid : 0;
  std::string full;
  if (!relative) {
    full = text;
  } else if (const projectfilefields* current = currentprojectfile();
             vol == 0 && dir == 0 && current != nullptr && current->path != nullptr) {
    std::string project = handletext(current->path);
    full = project.substr(0, project.rfind(':')) + text;
  } else {
    Handle folderPath = nullptr;
    Str255 empty = {0};
    if (SInt32 err = newgetlongpath(empty, vol, dir, &folderPath, nullptr); err != 0) return err;
    std::string folder = handletext(folderPath);
    DisposeHandle(folderPath);
    if (!folder.empty()) folder.pop_back();
    full = folder + text;
  }
  CFURLRef made = nullptr;
  if (SInt32 err = hfspath2url(full.c_str(), &made); err != 0) return err;
  URLHolder fileURL(made);
  auto last = CFURLCopyLastPathComponent(fileURL.get());
  if (!last) return kNotMacRoman;
  const std::string macRoman = MacRomanFileText(*last);
  if (macRoman.size() > 255) return kNotMacRoman;
  URLHolder parent(CFURLCreateCopyDeletingLastPathComponent(fileURL.get()));
  SInt16 foundVolume;
  SInt32 foundFolder;
  if (!parent || !folderOfURL(parent.get(), &foundVolume, &foundFolder)) return kNoFolder;
  SetPascal(name, macRoman);
  if (volume) *volume = foundVolume;
  if (folderid) *folderid = foundFolder;
  if (url) *url = fileURL.release();
  return 0;
}

// The full HFS path of a POSIX path that a script named (namesposixpath); a relative one is
// taken from the folder, the default folder for 0 and 0.
SInt32 hfsofposixname(std::string* text, SInt16 volume, SInt32 folderid) {
  std::string posix = *text;
  if (posix.front() != '/' && posix.front() != '~') {
    if (volume == 0 && folderid == 0) {
      volume = mainglobals.defaultvolume;
      folderid = mainglobals.defaultfolder;
    }
    Handle folder = nullptr;
    Str255 empty = {0};
    if (SInt32 err = newgetlongpath(empty, volume, folderid, &folder, nullptr); err != 0) return err;
    HandleHolder holder(folder);
    if (SInt32 err = hfs2posix(folder); err != 0) return err;
    std::string base = handletext(folder);
    if (base.empty() || base.back() != '/') base += '/';
    posix = base + posix;
  }
  Handle converted = newhandlewith(posix);
  if (converted == nullptr) return kMemoryShort;
  HandleHolder holder(converted);
  if (SInt32 err = posix2hfs(converted); err != 0) return err;
  *text = handletext(converted);
  return 0;
}

}  // namespace

bool namesposixpath(std::string_view name) {
  return name.find('/') != std::string_view::npos && name.find(':') == std::string_view::npos;
}

SInt32 posixnametohfs(Handle path) {
  std::string text = withoutnuls(handletext(path));
  if (!namesposixpath(text)) return 0;
  if (SInt32 err = hfsofposixname(&text, 0, 0); err != 0) return err;
  return sethandletext(path, text) ? 0 : kMemoryShort;
}

const projectfilefields* currentprojectfile() {
  const file* project = mainglobals.current.project;
  return project != nullptr ? &project->fs : mainglobals.currentproject;
}

SInt32 decomposepath(Handle path, StringPtr name, SInt16* volume, SInt32* folderid, CFURLRef* url) {
  if (url) *url = nullptr;
  std::string text = withoutnuls(handletext(path));
  if (namesposixpath(text)) {
    if (SInt32 err = hfsofposixname(&text, volume ? *volume : 0, folderid ? *folderid : 0); err != 0) return err;
  }
  if (text.find(':') == std::string::npos) {
    std::string bare = text.substr(0, 255);
    SetPascal(name, bare);
    SInt16 vol = volume ? *volume : 0;
    SInt32 dir = folderid ? *folderid : 0;
    if (volume && vol == 0) *volume = vol = mainglobals.defaultvolume;
    if (folderid && dir == 0) *folderid = dir = mainglobals.defaultfolder;
    CInfoPBRec pb{};
    Str255 folderName = {0};
    pb.ioNamePtr = folderName;
    pb.ioVRefNum = vol;
    pb.ioDirID = dir;
    pb.ioFDirIndex = -1;
    if (PBGetCatInfoSync(&pb) != noErr) return kFileSystemFailure;
    FSSpec folderSpec{};
    folderSpec.vRefNum = pb.ioVRefNum;
    folderSpec.parID = pb.ioParID;
    SetPascal(folderSpec.name, PascalView(folderName).substr(0, 63));
    FSRef folder;
    if (FSpMakeFSRef(&folderSpec, &folder) != noErr) return kFileSystemFailure;
    if (url) {
      URLHolder folderURL(CFURLCreateFromFSRef(&folder));
      if (!folderURL) return kFileSystemFailure;
      *url = CFURLCreateCopyAppendingPathComponent(folderURL.get(), PosixFileText(bare), false);
    }
    return 0;
  }
  bool longRoute = text.size() > kShortPathMax || url != nullptr ||
                   (text.size() > kShortNameMax && pathHasLongComponent(text.c_str()));
  if (!longRoute) {
    SInt16 vol = volume ? *volume : 0;
    SInt32 dir = folderid ? *folderid : 0;
    if (const projectfilefields* current = currentprojectfile(); text.front() == ':' && vol == 0 && dir == 0 && current != nullptr) {
      vol = current->volume;
      dir = current->folderid;
      if (volume) *volume = vol;
      if (folderid) *folderid = dir;
    }
    Str255 pathText;
    SetPascal(pathText, text);
    FSSpec fsspec;
    OSErr err = FSMakeFSSpec(vol, dir, pathText, &fsspec);
    if (err == noErr || err == fnfErr) {
      if (volume) *volume = fsspec.vRefNum;
      if (folderid) *folderid = fsspec.parID;
      SetPascal(name, PascalView(fsspec.name));
      return 0;
    }
  }
  return longroute(text, name, volume, folderid, url);
}

OSErr FSMakeFSRef(SInt16 volume, SInt32 folderid, ConstStr255Param name, FSRef* ref) {
  std::string text = pascal(name);
  if (volume == 0 && folderid == 0 && text.find(':') == std::string::npos) return fnfErr;
  if (text.size() <= kShortNameMax) {
    FSSpec fsspec;
    OSErr err = FSMakeFSSpec(volume, folderid, name, &fsspec);
    if (err != noErr) return err;
    return FSpMakeFSRef(&fsspec, ref);
  }
  FSSpec folderSpec;
  Str255 empty = {0};
  if (OSErr err = FSMakeFSSpec(volume, folderid, empty, &folderSpec); err != noErr) return err;
  FSRef folder;
  if (OSErr err = FSpMakeFSRef(&folderSpec, &folder); err != noErr) return err;
  HFSUniStr255 unicode;
  if (OSErr err = HFSNameGetUnicodeName(name, kTextEncodingMacRoman, &unicode); err != noErr) return err;
  return FSMakeFSRefUnicode(&folder, unicode.length, unicode.unicode, 0, ref);
}

OSStatus FSMakePath(SInt16 volume, SInt32 folderid, ConstStr255Param name, UInt8* buffer, UInt32 size) {
  if (buffer == nullptr) return paramErr;
  FSRef ref;
  if (OSErr err = FSMakeFSRef(volume, folderid, name, &ref); err != noErr) return err;
  return FSRefMakePath(&ref, buffer, size);
}

static SInt32 pathToRef(const char* text, CFURLPathStyle style, FSRef* ref) {
  if (text == nullptr) return kFileSystemFailure;
  URLHolder url(CFURLCreateWithFileSystemPath(PosixFileText(text), style, false));
  if (!url) return kFileSystemFailure;
  URLHolder absolute(CFURLCopyAbsoluteURL(url.get()));
  if (!absolute) return kFileSystemFailure;
  return CFURLGetFSRef(absolute.get(), ref) ? 0 : SInt32(fnfErr);
}

SInt32 hfspath2fsref(const char* hfsPath, FSRef* ref) {
  if (hfsPath == nullptr || !namesposixpath(hfsPath)) return pathToRef(hfsPath, kCFURLHFSPathStyle, ref);
  std::string text = hfsPath;
  if (SInt32 err = hfsofposixname(&text, 0, 0); err != 0) return err;
  return pathToRef(text.c_str(), kCFURLHFSPathStyle, ref);
}

SInt32 posixpath2fsref(const char* posixPath, FSRef* ref) { return pathToRef(posixPath, kCFURLPOSIXPathStyle, ref); }

OSErr FSRefMakeFSSpec(const FSRef* ref, FSSpec* fsspec) {
  if (fsspec == nullptr) return paramErr;
  return FSGetCatalogInfo(ref, kFSCatInfoNone, nullptr, nullptr, fsspec, nullptr);
}

short FSRefValid(const FSRef* ref) {
  return FSGetCatalogInfo(ref, kFSCatInfoNone, nullptr, nullptr, nullptr, nullptr) == noErr ? 1 : 0;
}

SInt32 FSRefGetFileName(const FSRef* ref, StringPtr name) {
  URLHolder url(CFURLCreateFromFSRef(ref));
  if (!url) return kMemoryShort;
  auto last = CFURLCopyLastPathComponent(url.get());
  if (!last || last->empty()) return kMemoryShort;
  const std::string macRoman = MacRomanFileText(*last);
  if (macRoman.size() > 255) {
    name[0] = 0;
    return kNotMacRoman;
  }
  SetPascal(name, macRoman);
  return 0;
}

OSErr decomposefsref(const FSRef* ref, StringPtr name, SInt16* volume, SInt32* parent) {
  FSCatalogInfo info;
  HFSUniStr255 unicode;
  OSErr err = FSGetCatalogInfo(ref, kFSCatInfoVolume | kFSCatInfoParentDirID, &info, &unicode, nullptr, nullptr);
  if (err != noErr) return err;
  if (name != nullptr) {
    name[0] = 0;
    const std::string macRoman = MacRomanFileName(std::u16string_view(reinterpret_cast<const char16_t*>(unicode.unicode), unicode.length));
    if (macRoman.size() <= 255) SetPascal(name, macRoman);
  }
  if (volume) *volume = info.volume;
  if (parent) *parent = SInt32(info.parentDirID);
  return noErr;
}

OSErr MakeCanonFSSpec(FSSpec* fsspec) {
  if (fsspec->name[0] != 0) return noErr;
  CInfoPBRec pb{};
  Str255 folderName = {0};
  pb.ioNamePtr = folderName;
  pb.ioVRefNum = fsspec->vRefNum;
  pb.ioDirID = fsspec->parID;
  pb.ioFDirIndex = -1;
  OSErr err = PBGetCatInfoSync(&pb);
  if (err != noErr) return err;
  if (folderName[0] > 63) {
    // A folder name too long for an FSSpec: its shortened form.
    Str255 empty = {0};
    FSSpec folder;
    if (OSErr e = FSMakeFSSpec(fsspec->vRefNum, fsspec->parID, empty, &folder); e != noErr) return e;
    *fsspec = folder;
    return noErr;
  }
  fsspec->vRefNum = pb.ioVRefNum;
  fsspec->parID = pb.ioParID;
  SetPascal(fsspec->name, PascalView(folderName));
  return noErr;
}

OSStatus FSPathMakeFSSpec(const UInt8* path, FSSpec* fsspec, Boolean* isFolder) {
  if (fsspec == nullptr) return paramErr;
  FSRef ref;
  if (OSStatus err = FSPathMakeRef(path, &ref, isFolder); err != noErr) return err;
  return FSRefMakeFSSpec(&ref, fsspec);
}

OSStatus FSPosixPathMakeFSSpec(const UInt8* path, FSSpec* fsspec, Boolean* isFolder) {
  if (fsspec == nullptr) return paramErr;
  FSRef ref;
  OSStatus err = FSPathMakeRef(path, &ref, isFolder);
  if (err == noErr) return FSRefMakeFSSpec(&ref, fsspec);
  std::string text(reinterpret_cast<const char*>(path));
  auto slash = text.rfind('/');
  if (slash == std::string::npos) return err;
  std::string folderPart = text.substr(0, slash + 1);
  FSRef folder;
  if (OSStatus e = FSPathMakeRef(reinterpret_cast<const UInt8*>(folderPart.c_str()), &folder, nullptr); e != noErr) return e;
  FSCatalogInfo info;
  if (OSErr e = FSGetCatalogInfo(&folder, kFSCatInfoVolume | kFSCatInfoNodeID, &info, nullptr, nullptr, nullptr); e != noErr)
    return e;
  const std::string leaf = MacRomanFileText(SwapNameSeparators(text.substr(slash + 1)));
  if (leaf.size() > 255) return bdNamErr;
  Str255 name;
  SetPascal(name, leaf);
  return FSMakeFSSpec(info.volume, SInt32(info.nodeID), name, fsspec);
}

OSStatus FSHFSPathMakeFSSpec(const char* hfsPath, FSSpec* fsspec, Boolean* isFolder) {
  if (hfsPath == nullptr) return paramErr;
  Handle copy = newhandlewith(std::string_view(hfsPath, std::strlen(hfsPath) + 1));
  if (copy == nullptr) return MemError();
  HandleHolder holder(copy);
  hfs2posixutf(copy);
  return FSPosixPathMakeFSSpec(reinterpret_cast<const UInt8*>(*copy), fsspec, isFolder);
}

OSErr FSMakeLongFSSpec(SInt16 volume, SInt32 folderid, Handle path, FSSpec* fsspec, Boolean* flag1, Boolean* flag2) {
  if (flag1) *flag1 = true;
  if (flag2) *flag2 = false;
  std::string copy = handletext(path);
  Handle leafHandle = nullptr;
  if (SInt32 err = splitnames(path, nullptr, &leafHandle); err != 0) return OSErr(err);
  std::string leaf = withoutnuls(handletext(leafHandle)).substr(0, 255);
  DisposeHandle(leafHandle);
  copy = withoutnuls(copy);
  if (volume != 0 && folderid != 0) {
    FSSpec folderSpec{volume, folderid, {0}};
    FSRef folder;
    if (OSErr err = FSpMakeFSRef(&folderSpec, &folder); err != noErr) return err;
    Handle folderPath = nullptr;
    if (SInt32 err = FSRefMakeHFSPath(&folder, &folderPath); err != 0) return OSErr(err);
    std::string base = handletext(folderPath);
    DisposeHandle(folderPath);
    // The folder's path ends with ':'; a relative path brings its own leading ':'.
    if (!copy.empty() && copy.front() == ':') copy.erase(0, 1);
    copy = base + copy;
  }
  if (copy.empty() || copy.find(':') == std::string::npos) return fnfErr;
  CFURLRef made = nullptr;
  if (hfspath2url(copy.c_str(), &made) != 0) return fnfErr;
  URLHolder url(made);
  URLHolder parent(CFURLCreateCopyDeletingLastPathComponent(url.get()));
  FSRef parentRef;
  if (!parent || !CFURLGetFSRef(parent.get(), &parentRef)) return noErr;
  FSCatalogInfo info;
  if (OSErr err = FSGetCatalogInfo(&parentRef, kFSCatInfoVolume | kFSCatInfoNodeID, &info, nullptr, nullptr, nullptr);
      err != noErr)
    return err;
  Str255 name;
  SetPascal(name, leaf);
  return FSMakeFSSpec(info.volume, SInt32(info.nodeID), name, fsspec);
}

void resolvepath(Handle path) {
  if (path == nullptr) return;
  Handle copy = newhandlewith(handletext(path));
  if (copy == nullptr) return;
  HandleHolder holder(copy);
  if (hfs2posixutf(copy) != 0 || nullterminate(copy) != 0) return;
  FSRef ref;
  if (FSPathMakeRef(reinterpret_cast<const UInt8*>(*copy), &ref, nullptr) != noErr) return;
  Boolean alias = false, folder = false;
  if (FSIsAliasFile(&ref, &alias, &folder) != noErr || !alias) return;
  Boolean wasAliased = false;
  if (FSResolveAliasFile(&ref, true, &folder, &wasAliased) != noErr) return;
  std::vector<UInt8> target(kPathLimit);
  if (FSRefMakePath(&ref, target.data(), kPathLimit) != noErr) return;
  Handle resolved = newhandlewith(reinterpret_cast<const char*>(target.data()));
  if (resolved == nullptr) return;
  HandleHolder resolvedHolder(resolved);
  if (posixutf2hfs(resolved) != 0) return;
  sethandletext(path, handletext(resolved));
}
