// Developer dumps of handles into text files in the diagnostics folder.
#include "system/debugdumps.h"

#include "platform/core/files/forks.h"
#include "platform/core/files/fsobjects.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "system/fileops.h"
#include "system/filerefs.h"
#include "system/handletext.h"
#include "system/projectfile.h"

#include <cstdio>
#include <string>

namespace {

constexpr std::string_view kDiagnosticsFolder = "Kestravox Diagnostics";
constexpr std::string_view kExtension = ".txt";
constexpr int kMaxCandidates = 1000;
// A file whose name is longer has no room for its sidecar ("._" + name) in a POSIX folder.
constexpr size_t kMaxDumpName = 253;

std::string candidateName(std::string_view base, int n) {
  std::string name(base);
  if (n > 1) name += " " + std::to_string(n);
  name += kExtension;
  return name.substr(0, kMaxDumpName);
}

// Makes a new 'TEXT' file of a name not yet used in the diagnostics folder and writes the bytes.
OSErr writeDump(const std::string& bytes, ConstStr255Param name) {
  Str255 folderName;
  SetPascal(folderName, kDiagnosticsFolder);
  SInt32 folder = 0;
  if (fspcreatedir(mainglobals.defaultvolume, mainglobals.defaultfolder, folderName, &folder, nullptr) != 0)
    return OSErr(lastsyserr != 0 ? lastsyserr : dirNFErr);
  OSErr err = dupFNErr;
  Str255 fileName;
  FSRef ref;
  std::string previous;
  for (int n = 1; n <= kMaxCandidates && err == dupFNErr; ++n) {
    std::string candidate = candidateName(PascalView(name), n);
    if (candidate == previous) break;  // a name so long that no number fits
    previous = candidate;
    SetPascal(fileName, candidate);
    // By its Unicode name: a long name does not fit the short-name calls.
    err = fscreatefile(mainglobals.defaultvolume, folder, fileName, fourcc("TEXT"), fourcc("CWIE"), nullptr, &ref);
  }
  if (err != noErr) return err;
  SInt16 fork = 0;
  if (OSErr e = myFSOpenFork(&ref, 0, nullptr, fsRdWrPermission, &fork); e != noErr) return e;
  long count = long(bytes.size());
  err = FSWrite(fork, &count, bytes.data());
  OSErr closed = myFSCloseFork(fork);
  return err != noErr ? err : closed;
}

}  // namespace

OSErr writehandtofile(Handle h, ConstStr255Param name) {
  if (h == nullptr) return MemError() != noErr ? MemError() : OSErr(nilHandleErr);
  return writeDump(handletext(h), name);
}

OSErr dumphandtofile(Handle h, ConstStr255Param name) {
  if (h == nullptr) return MemError() != noErr ? MemError() : OSErr(nilHandleErr);
  std::string bytes = handletext(h);
  std::string text = "char\ttrantabl[] = {\r\t";
  char item[16];
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char* form = i + 1 == bytes.size() ? "0x%02x" : (i % 16 == 15 ? "0x%02x,\r\t" : "0x%02x, ");
    std::snprintf(item, sizeof item, form, unsigned(UInt8(bytes[i])));
    text += item;
  }
  text += "\r};";
  return writeDump(text, name);
}
