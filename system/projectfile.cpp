// The project file's record-level fork access: fsinit, the openers, reads, writes, length, close.
#include "system/projectfile.h"

#include "platform/core/files/catalog.h"
#include "platform/core/files/forks.h"
#include "platform/core/files/resourcefork.h"
#include "platform/core/files/nametext.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "system/filerefs.h"
#include "system/handletext.h"
#include "system/longpaths.h"
#include "system/pathforms.h"
#include "values/runtime.h"

#include <algorithm>
#include <cstring>

// Shared by the file operations that report through failed(). Success does not reset it, so it
// means something only right after a call has answered 227.
SInt32 lastsyserr = 0;

namespace {

constexpr SInt32 kFileSystemFailure = 227;
constexpr SInt32 kMemoryShort = 37;
constexpr int kReadAttempts = 50;
constexpr size_t kShortNameMax = 31;
constexpr size_t kShortPathMax = 87;
constexpr SInt64 kLargestLength = 0x7FFFFFFF;

// Records the code and gives the result to return, so a caller can write "return failed(err)" in
// one step.
SInt32 failed(OSErr err) {
  lastsyserr = err;
  return kFileSystemFailure;
}

// The field takes ownership of the new handle and the old one is disposed of. A null value just
// empties the field, as fsclosestar uses it.
void replaceHandle(Handle* field, Handle value) {
  if (*field != nullptr) DisposeHandle(*field);
  *field = value;
}

// The path handle and the name handle (its last component) from a full HFS path.
SInt32 setPathAndName(projectfilefields* f, std::string_view path) {
  // Both handles are made before either field changes, so running short of memory leaves the
  // record with its old, matching pair.
  Handle pathHandle = newhandlewith(path);
  if (pathHandle == nullptr) return kMemoryShort;
  Handle name = nullptr;
  if (splitnames(pathHandle, nullptr, &name) != 0) {
    DisposeHandle(pathHandle);
    return kMemoryShort;
  }
  replaceHandle(&f->path, pathHandle);
  replaceHandle(&f->name, name);
  return 0;
}

// The field must hold max + 1 bytes, one of them the length: 31 goes with the 32-byte shortname,
// 87 with the 88-byte shortpath. Longer text is cut at the end.
void setShort(unsigned char* field, Handle text, size_t max) {
  std::string bytes = handletext(text);
  field[0] = UInt8(std::min(bytes.size(), max));
  std::memcpy(field + 1, bytes.data(), field[0]);
}

SInt32 openInto(const FSRef* ref, SInt8 permission, projectfilefields* f) {
  SInt16 fork = 0;
  // A fork name of length 0 means the data fork. The record is touched only after the open has
  // succeeded.
  if (OSErr err = myFSOpenFork(ref, 0, nullptr, permission, &fork); err != noErr) return failed(err);
  f->datafork = fork;
  f->ref = *ref;
  return 0;
}

SInt32 urlOpen(CFURLRef url, SInt8 permission, projectfilefields* f) {
  FSRef ref;
  if (url == nullptr || !CFURLGetFSRef(url, &ref)) return failed(fnfErr);
  if (SInt32 err = openInto(&ref, permission, f); err != 0) return err;
  if (f->url != nullptr) CFURLRelease(f->url);
  // The record holds its own retain, released by fsclosestar; the caller keeps its reference and
  // still has to release it.
  f->url = CFURLRetain(url);
  return fsinit(nullptr, f);
}

}  // namespace

// Completes a record from whatever it already knows: a valid reference, a URL or a path. URL,
// FSSpec and path are derived only where they are still empty, while flag, position and the short
// forms are set anew. The openers store the reference first and then pass null for the path.
SInt32 fsinit(const char* pathOrName, projectfilefields* f) {
  bool validRef = FSIsFSRefValid(&f->ref);
  // A colon marks a full HFS path. A bare name has none and sets nothing here, so the path has to
  // come from the record or its URL further down.
  if (pathOrName != nullptr && std::strchr(pathOrName, ':') != nullptr) {
    if (SInt32 err = setPathAndName(f, pathOrName); err != 0) return err;
  }
  f->flag = 0;
  // The next fsreadstar or fswritestar therefore starts at the beginning of the fork.
  f->position = 0;
  if (validRef) {
    // A record that has both a reference and a URL (the URL openers make such records) is filled
    // from the reference like any other.
    if (f->url == nullptr) f->url = CFURLCreateFromFSRef(&f->ref);
  } else {
    if (f->url == nullptr) {
      if (pathOrName == nullptr) return kFileSystemFailure;
      CFURLRef url = nullptr;
      if (hfspath2url(pathOrName, &url) != 0) return kFileSystemFailure;
      f->url = url;
    }
    FSRef ref;
    // An item that does not exist has no reference; the record then keeps its old one and filling
    // goes on from the URL.
    if (CFURLGetFSRef(f->url, &ref)) f->ref = ref;
  }
  // A length byte of 0 marks an FSSpec that has not been filled.
  if (f->fsspec.name[0] == 0) FSRefMakeFSSpec(&f->ref, &f->fsspec);
  if (f->path == nullptr) {
    if (f->url == nullptr) return kFileSystemFailure;
    auto hfs = CFURLCopyFileSystemPath(f->url, kCFURLHFSPathStyle);
    if (!hfs) return kFileSystemFailure;
    if (SInt32 err = setPathAndName(f, MacRomanFileText(*hfs)); err != 0) return err;
  }
  // The short forms come last because they are cut from the name and path handles, which may have
  // been made only just above.
  setShort(f->shortname, f->name, kShortNameMax);
  setShort(f->shortpath, f->path, kShortPathMax);
  return 0;
}

SInt32 fsrefopenstar(const FSRef* ref, projectfilefields* f) {
  if (!FSIsFSRefValid(ref)) return failed(errFSBadFSRef);
  // The open must come first: openInto stores the reference from which fsinit derives the rest of
  // the record.
  if (SInt32 err = openInto(ref, fsRdWrPermission, f); err != 0) return err;
  return fsinit(nullptr, f);
}

SInt32 furlopenstar(CFURLRef url, projectfilefields* f) { return urlOpen(url, fsRdWrPermission, f); }

SInt32 furlopenreadonlystar(CFURLRef url, projectfilefields* f) { return urlOpen(url, fsRdPermission, f); }

SInt32 fsreadstar(projectfilefields* f, void* buffer, UInt32 count) {
  // Starting with ioErr lets the loop run the first time. Only ioErr is tried again, 50 reads at
  // most; another error, such as end of file, ends the loop at once. The position moves only on
  // success, so each retry reads the same place.
  OSErr err = ioErr;
  for (int attempt = 0; attempt < kReadAttempts && err == ioErr; ++attempt) {
    UInt32 actual = 0;
    err = FSReadFork(f->datafork, fsFromStart, f->position, count, buffer, &actual);
    if (err == noErr) {
      f->position += actual;
      return 0;
    }
  }
  return failed(err);
}

SInt32 fswritestar(projectfilefields* f, const void* buffer, UInt32 count) {
  UInt32 actual = 0;
  OSErr err = FSWriteFork(f->datafork, fsFromStart, f->position, count, buffer, &actual);
  // Unlike a read, a failed write still moves the position, by the bytes that did get written.
  f->position += actual;
  return err == noErr ? 0 : failed(err);
}

SInt32 fsflushstar(projectfilefields* f) {
  OSErr err = FSFlushFork(f->datafork);
  return err == noErr ? 0 : failed(err);
}

SInt32 fssetendofile(projectfilefields* f, SInt32 length) {
  // Measured from the start, so the length is the fork's new total size, not a change to it.
  OSErr err = FSSetForkSize(f->datafork, fsFromStart, SInt64(length));
  return err == noErr ? 0 : failed(err);
}

SInt32 fsgetendofile(projectfilefields* f, UInt32* length) {
  SInt64 size = 0;
  OSErr err = FSGetForkSize(f->datafork, &size);
  if (err != noErr) return failed(err);
  // Store offsets are 32-bit signed: a clamped length would have the store read a wrong file.
  if (size > kLargestLength) return failed(fileBoundsErr);
  *length = UInt32(size);
  return 0;
}

SInt32 fsclosestar(projectfilefields* f) {
  OSErr err = myFSCloseFork(f->datafork);
  // A failed close returns before anything is released, so the record still has its fork number,
  // handles and URL.
  if (err != noErr) return failed(err);
  f->datafork = 0;
  replaceHandle(&f->name, nullptr);
  replaceHandle(&f->path, nullptr);
  if (f->url != nullptr) CFURLRelease(f->url);
  // Null here, like the emptied handles, makes a later fsinit derive the value again instead of
  // using a released one.
  f->url = nullptr;
  return 0;
}

// Works without a record: the fork number goes to the caller, who has to close it.
SInt32 fsrefopenfile(const FSRef* ref, SInt16* forknumber) {
  if (!FSIsFSRefValid(ref)) return failed(errFSBadFSRef);
  OSErr err = myFSOpenFork(ref, 0, nullptr, fsRdWrPermission, forknumber);
  return err == noErr ? 0 : failed(err);
}

OSErr myFSOpenFork(const FSRef* ref, UniCharCount forkNameLength, const UniChar* forkName, SInt8 permission,
                   SInt16* forknumber) {
  return FSOpenFork(ref, forkNameLength, forkName, permission, forknumber);
}

OSErr myFSCloseFork(SInt16 forknumber) { return FSCloseFork(forknumber); }

SInt32 fspopenresfile(SInt16 volume, SInt32 folderid, ConstStr255Param name, SInt8 permission, SInt16* refnum) {
  FSRef ref;
  if (OSErr err = FSMakeFSRef(volume, folderid, name, &ref); err != noErr) return failed(err);
  HFSUniStr255 forkName;
  // A resource file is opened by fork name, and the system supplies the name of the resource fork.
  FSGetResourceForkName(&forkName);
  OSErr err = FSOpenResourceFile(&ref, forkName.length, forkName.unicode, permission, refnum);
  return err == noErr ? 0 : failed(err);
}

SInt16 canclosefile(SInt16 resrefnum) { return resrefnum == countresfiles() ? 0 : 1; }
