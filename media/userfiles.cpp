// The files that scripts open for reading and writing (open file, read from file, write to file,
// close file, write to console), and the closing of every file scripts and recorders hold open.
//
// Twenty slots, each the path text as the script gave it (compared case aside, never resolved),
// the open data fork, and a read and a write position of their own. Bytes pass unchanged both
// ways: no encoding or line ending is converted.
#include "media/userfiles.h"

#include <array>
#include <cstring>
#include <string>

#include "commands/statementparts.h"
#include "media/mediaroutes.h"
#include "platform/core/bigendian.h"
#include "platform/core/files/fileurl.h"
#include "platform/core/files/forks.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "properties/propertyconverters.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/memoryguard.h"
#include "system/fileopeners.h"
#include "system/fileops.h"
#include "system/filerefs.h"
#include "system/fileurls.h"
#include "system/longpaths.h"
#include "values/conversions.h"
#include "values/diagnostics.h"
#include "values/fred.h"
#include "values/resulttext.h"
#include "values/stringlists.h"
#include "values/strings.h"
#include "values/textcompare.h"
#include "values/variables.h"

namespace {

constexpr int kSlots = 20;
constexpr short kErrSyntax = 2, kErrMemory = 37, kErrNoFrom = 46, kErrNoFile = 73, kErrNoForUntil = 74,
                kErrOneCharacter = 75, kErrNoToAfter = 119;
constexpr short kResultNotOpen = 2, kResultCannotCreate = 10, kResultTooMany = 11, kResultBusy = 12,
                kResultCannotOpen = 13, kResultLocked = 34;
constexpr SInt16 tkconsole = 11053, tkeof = 11100, tkstartword = 2194;
constexpr std::size_t kReadStep = 4096;

struct userfile {
  Handle path = nullptr;  // null: free
  SInt16 fork = 0;
  SInt64 writeposition = 0;
  SInt64 readposition = 0;
};

std::array<userfile, kSlots> files;

short result(short n) { return setresult(PascalView(resultstr(n))) == 37 ? kErrMemory : 0; }

userfile* findfile(Handle path) {
  for (userfile& f : files)
    if (f.path != nullptr && equalhands(f.path, path)) return &f;
  return nullptr;
}

void release(userfile& f) {
  FSCloseFork(f.fork);
  DisposeHandle(f.path);
  f = userfile{};
}

// A missing file made with the fileType codes, then opened: 0 with the fork, or a result text.
short createfile(ConstStr255Param name, SInt16 volume, SInt32 folder, SInt16* fork) {
  CFURLRef url = nullptr;
  if (newgetlongpath(name, volume, folder, nullptr, &url) != 0 || url == nullptr) return kResultCannotCreate;
  FSCatalogInfo info{};
  Str255 codes{};
  if (mainglobals.filetype != nullptr) handtostring(mainglobals.filetype, codes);
  if (codes[0] < 8) CopyCStringToPascal("ttxtTEXT", codes);
  info.finderInfo.fileCreator = getbe32(codes + 1);
  info.finderInfo.fileType = getbe32(codes + 5);
  FSRef ref{};
  const OSErr made = FURLCreateFileWithCFURL(url, kFSCatInfoFinderInfo, &info, &ref);
  CFURLRelease(url);
  if (made != noErr) return kResultCannotCreate;
  if (FSOpenFork(&ref, 0, nullptr, fsCurPermission, fork) != noErr) return kResultCannotOpen;
  FNNotifyByFolderID(volume, folder);
  return 0;
}

short openpath(Handle path, SInt16* fork) {
  Str255 name{};
  SInt16 volume = 0;
  SInt32 folder = 0;
  if (decomposepath(path, name, &volume, &folder, nullptr) != 0) return kResultCannotOpen;
  FSRef ref{};
  const OSErr err = fsopenit(name, volume, folder, fork, &ref, nullptr);
  if (err == noErr) return 0;
  if (err == fnfErr) return createfile(name, volume, folder, fork);
  if (err == fBsyErr || err == opWrErr || err == permErr || err == wrPermErr) return kResultBusy;
  return kResultCannotOpen;
}

// The byte offset an `at` gives: from the start, or back from the end when negative.
SInt64 placeof(SInt16 fork, SInt32 offset) {
  if (offset >= 0) return offset;
  SInt64 size = 0;
  FSGetForkSize(fork, &size);
  return std::max<SInt64>(0, size + offset);
}

struct readrequest {
  SInt16 mode = 0;       // tkfor, tkend (until end or eof read at once), tkuntil
  SInt32 count = 0;
  UInt8 delimiter = 0;
  bool at = false;
  SInt32 offset = 0;
};

short readinto(userfile& f, const readrequest& r, std::string* text) {
  SInt64 position = r.at ? placeof(f.fork, r.offset) : f.readposition;
  if (r.mode == tkfor || r.mode == tkeof) {
    SInt64 want = r.count;
    if (r.mode == tkeof) {
      SInt64 size = 0;
      FSGetForkSize(f.fork, &size);
      want = std::max<SInt64>(0, size - position);
    }
    if (want < 0) return kErrSyntax;
    // Room for the text and its copy into a value.
    if (want > SInt64(INT32_MAX / 2) || nomemory(Size(want) * 2)) return kErrMemory;
    text->resize(std::size_t(want));
    UInt32 got = 0;
    const OSErr err = want == 0 ? OSErr(noErr)
                                : FSReadFork(f.fork, fsFromStart, position, UInt32(want), text->data(), &got);
    if (err != noErr && err != eofErr) return -1;
    text->resize(got);
    position += got;
  } else {
    // Until the end, or through the delimiter: read a step at a time, keeping what precedes it.
    std::string buffer;
    char step[kReadStep];
    for (;;) {
      UInt32 got = 0;
      const OSErr err = FSReadFork(f.fork, fsFromStart, position, UInt32(sizeof step), step, &got);
      if (err != noErr && err != eofErr) return -1;
      const char* through = r.mode == tkuntil && r.delimiter != 0
                                ? static_cast<const char*>(std::memchr(step, r.delimiter, got))
                                : nullptr;
      const UInt32 kept = through != nullptr ? UInt32(through - step + 1) : got;
      buffer.append(step, kept);
      position += kept;
      if (through != nullptr || err == eofErr || got == 0) break;
    }
    *text = std::move(buffer);
  }
  f.readposition = position;
  return 0;
}

}  // namespace

short evaluatetext(hier* context, atom* atoms, const char* source, Handle variables, long* at, Handle* text) {
  fred value{};
  long used = 0;
  if (const short err = expression(context, atoms + *at, source, variables, &used, &value)) return err;
  *at += used;
  fredtotexthand(&value, text);
  disposfred(&value);
  return *text == nullptr ? kErrMemory : 0;
}

short openfilex(hier* context, atom* atoms, const char* source, Handle variables) {
  long at = 1;
  Handle path = nullptr;
  if (const short err = evaluatetext(context, atoms, source, variables, &at, &path)) return err;
  userfile* slot = nullptr;
  for (userfile& f : files)
    if (f.path == nullptr) {
      slot = &f;
      break;
    }
  short outcome = slot == nullptr ? kResultTooMany : 0;
  SInt16 fork = 0;
  if (outcome == 0) outcome = openpath(path, &fork);
  if (outcome != 0) {
    DisposeHandle(path);
    // Takes no slot; a file that could not be made says so rather than reading as opened.
    return result(outcome);
  }
  *slot = userfile{path, fork, 0, 0};
  return setresult("") == 37 ? kErrMemory : 0;
}

short closefilex(hier* context, atom* atoms, const char* source, Handle variables) {
  long at = 1;
  Handle path = nullptr;
  if (const short err = evaluatetext(context, atoms, source, variables, &at, &path)) return err;
  userfile* f = findfile(path);
  DisposeHandle(path);
  if (f == nullptr) return result(kResultNotOpen);
  release(*f);
  return 0;
}

short comread(hier* context, atom* atoms, const char* source, Handle variables) {
  if (atoms[1].token != tkfrom) return kErrNoFrom;
  if (atoms[2].token != tkfile) return kErrNoFile;
  long at = 3;
  Handle path = nullptr;
  if (const short err = evaluatetext(context, atoms, source, variables, &at, &path)) return err;
  readrequest r;
  short err = 0;
  if (atoms[at].token == tkat) {
    ++at;
    r.at = true;
    err = readnumber(context, atoms, source, variables, &at, &r.offset);
  }
  if (err == 0 && atoms[at].token == tkfor) {
    ++at;
    r.mode = tkfor;
    err = readnumber(context, atoms, source, variables, &at, &r.count);
  } else if (err == 0 && atoms[at].token == tkuntil) {
    ++at;
    if (atoms[at].token == tkend) {
      r.mode = tkend;
    } else if (atoms[at].token == tkeof) {
      r.mode = tkeof;
    } else {
      Handle delimiter = nullptr;
      err = evaluatetext(context, atoms, source, variables, &at, &delimiter);
      if (err == 0 && GetHandleSize(delimiter) != 1) err = kErrOneCharacter;
      if (err == 0) r.delimiter = UInt8(**delimiter);
      r.mode = tkuntil;
      if (delimiter != nullptr) DisposeHandle(delimiter);
    }
  } else if (err == 0) {
    err = kErrNoForUntil;
  }
  userfile* f = err == 0 ? findfile(path) : nullptr;
  DisposeHandle(path);
  if (err) return err;
  if (f == nullptr) return result(kResultNotOpen);
  std::string text;
  const short read = readinto(*f, r, &text);
  if (read < 0) return 0;  // a failed read leaves `it` and the position as they were
  if (read > 0) return read;
  Handle bytes = NewHandle(Size(text.size()));
  if (bytes == nullptr) return kErrMemory;
  if (!text.empty()) BlockMoveData(text.data(), *bytes, Size(text.size()));
  const short err2 = handtoit(bytes, variables);
  DisposeHandle(bytes);
  return err2;
}

short comwrite(hier* context, atom* atoms, const char* source, Handle variables) {
  fred value{};
  long used = 0;
  if (const short err = expression(context, atoms + 1, source, variables, &used, &value)) return err;
  long at = 1 + used;
  Handle text = nullptr;
  const short made = fredtonewh(&value, &text);
  disposfred(&value);
  if (made) return made;
  const SInt16 how = atoms[at].token;
  if (how != tkto && how != tkafter) {
    DisposeHandle(text);
    return kErrNoToAfter;
  }
  ++at;
  if (atoms[at].token == tkconsole) {
    std::string line(*text, std::size_t(GetHandleSize(text)));
    DisposeHandle(text);
    WriteToConsole(line.c_str());
    return 0;
  }
  if (atoms[at].token != tkfile) {
    DisposeHandle(text);
    return kErrNoFile;
  }
  ++at;
  Handle path = nullptr;
  short err = evaluatetext(context, atoms, source, variables, &at, &path);
  enum { plain, start, end, offset } where = how == tkafter ? end : plain;
  SInt32 number = 0;
  if (err == 0 && atoms[at].token == tkat) {
    ++at;
    const SInt16 word = atoms[at].token;
    if (word == tkstartword) where = start;
    else if (word == tkend || word == tkeof) where = end;
    else {
      where = offset;
      err = readnumber(context, atoms, source, variables, &at, &number);
    }
  }
  userfile* f = err == 0 ? findfile(path) : nullptr;
  if (path != nullptr) DisposeHandle(path);
  if (err == 0 && f == nullptr) err = result(kResultNotOpen);
  if (err != 0 || f == nullptr) {
    DisposeHandle(text);
    return err;
  }
  SInt64 size = 0;
  FSGetForkSize(f->fork, &size);
  SInt64 position = 0;
  OSErr failed = noErr;
  switch (where) {
    case plain:
      position = f->writeposition;
      // The first plain write after open replaces what the file held.
      if (position == 0) failed = FSSetForkSize(f->fork, fsFromStart, 0);
      break;
    case start: position = 0; break;
    case end: position = size; break;
    case offset: position = placeof(f->fork, number); break;
  }
  UInt32 wrote = 0;
  const Size length = GetHandleSize(text);
  if (failed == noErr && length > 0) failed = FSWriteFork(f->fork, fsFromStart, position, UInt32(length), *text, &wrote);
  DisposeHandle(text);
  if (failed == wPrErr || failed == fLckdErr || failed == vLckdErr || failed == wrPermErr) return result(kResultLocked);
  if (failed != noErr) return resultfilesystemerr(failed) == 37 ? kErrMemory : 0;
  f->writeposition = position + wrote;
  return 0;
}

void installuserfiles() {
  mediahooks.openfilex = openfilex;
  mediahooks.closefilex = closefilex;
}

short closealluserfiles() {
  for (userfile& f : files)
    if (f.path != nullptr) release(f);
  if (mediahooks.closepics) mediahooks.closepics(nullptr, nullptr, nullptr, nullptr);
  if (mediahooks.closemovie) mediahooks.closemovie(nullptr, nullptr, nullptr, nullptr);
  return 0;
}
