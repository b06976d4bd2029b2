// The system and the application as the argument-less words report them.
#include <string>

#include "commands/functions.h"
#include "commands/machineprofile.h"
#include "commands/zerovalues.h"
#include "platform/core/bundle.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "store/memoryreserve.h"
#include "system/pathforms.h"
#include "system/probes.h"
#include "system/launch.h"
#include "system/programlists.h"
#include "system/smallroutines.h"
#include "system/volumelist.h"
#include "values/fred.h"
#include "values/fredtext.h"
#include "values/stackcheck.h"

namespace {

enum : SInt16 {
  tkmachine = 3083, tkmachinebusspeed = 3084, tkmachineromversion = 3085, tkmachineserialnumber = 3086,
  tkphysicalmemory = 3115, tkprocessor = 3129, tkprocessorcount = 3130, tkprocessorspeed = 3131,
};

constexpr short kErrOutOfMemory = 37;
constexpr SInt64 kStackReserve = 65536;

short textvalue(std::string_view text, fred* out) { return charstonewfred(text.data(), long(text.size()), out); }

short stringvalue(ConstStr255Param s, fred* out) { return charstonewfred(reinterpret_cast<const char*>(s + 1), s[0], out); }

short handlevalue(Handle h, fred* out) {
  if (h == nullptr) return kErrOutOfMemory;
  return adopttexthand(h, out);
}

// The HFS form of a POSIX folder, ending with a colon.
short folderpath(const std::string& posix, fred* out) {
  Handle path = NewHandle(0);
  if (path == nullptr || PtrAndHand(posix.data(), path, Size(posix.size())) != noErr) {
    DisposeHandle(path);
    return kErrOutOfMemory;
  }
  if (const SInt32 err = posixutf2hfs(path)) {
    DisposeHandle(path);
    return short(err);
  }
  if (GetHandleSize(path) == 0 || (*path)[GetHandleSize(path) - 1] != ':') PtrAndHand(":", path, 1);
  return adopttexthand(path, out);
}

std::string parentfolder(const std::string& posix) {
  const size_t slash = posix.find_last_of('/', posix.size() > 1 ? posix.size() - 2 : 0);
  return slash == std::string::npos || slash == 0 ? std::string("/") : posix.substr(0, slash);
}

}  // namespace

ConstStr255Param getenvironment() {
  static Str255 thestring{};
  if (thestring[0] != 0) return thestring;
  const std::optional<std::string> signature = BundleInfoString("CFBundleSignature");
  if (!signature) return thestring;  // not known yet: nothing kept, asked again next time
  const char* text = *signature == "JOVr" ? "Kestravox" : *signature == "kvPx" ? "Kestravox Player" : "Standalone Application";
  CopyCStringToPascal(text, thestring);
  return thestring;
}

namespace zerovalues {

short environment(fred* out) { return stringvalue(getenvironment(), out); }

short platform(fred* out) { return textvalue("Macintosh", out); }

short systemversion(const zeromodifiers& m, fred* out) {
  Str255 text{};
  if (m.longform) getsystemverstring(text);
  else getverstring(fourcc("sysv"), 0, text);
  return stringvalue(text, out);
}

short carbonversion(fred* out) {
  Str255 text{};
  getverstring(fourcc("cbon"), 0, text);
  return stringvalue(text, out);
}

short quicktimeversion(fred* out) {
  Str255 text{};
  getverstring(fourcc("qtim"), 1, text);
  return stringvalue(text, out);
}

short rosetta(fred* out) { return booltonewfred(RunningInRosetta() != 0, out); }

short heapspace(fred* out) { return longtonewfred(std::max<SInt32>(availmem(), 0), out); }

short stackspace(fred* out) {
  const SInt64 room = myStackSpace();
  return doubletonewfred(room < kStackReserve ? 0.0 : double(room - kStackReserve), out);
}

short application(fred* out) { return folderpath(BundleExecutableFolder(), out); }

short applicationpath(fred* out) { return folderpath(parentfolder(BundleExecutableFolder()), out); }

short applications(fred* out) {
  Handle list = nullptr;
  if (const short err = listapplications(&list)) return err;
  return handlevalue(list, out);
}

short programs(fred* out) {
  Handle text = NewHandle(0);
  if (text != nullptr) buildprograms(text);
  return handlevalue(text, out);
}

short volumes(fred* out) {
  Handle text = NewHandle(0);
  if (text != nullptr) buildvolumes(text);
  return handlevalue(text, out);
}

short machinevalue(SInt16 word, const zeromodifiers& m, fred* out) {
  short kind = 0;
  const char* fallback = "Unknown";
  switch (word) {
    case tkmachine: kind = m.longform ? profilemachinetext : profilemachine; break;
    case tkprocessor: kind = profileprocessor; break;
    case tkprocessorcount: kind = 7; fallback = "1"; break;
    case tkprocessorspeed: kind = 8; break;
    case tkphysicalmemory: kind = 9; break;
    case tkmachinebusspeed: kind = 10; break;
    case tkmachineromversion: kind = 11; break;
    case tkmachineserialnumber: kind = profileserial; fallback = "N/A"; break;
    default: return kFunErrNotFunction;
  }
  Str255 text{};
  CopyCStringToPascal(fallback, text);
  const short err = hardware_profiler(kind, text);
  // Only the processor reports the profile's failure; the others keep what they have.
  if (err != 0 && word == tkprocessor) return err;
  return stringvalue(text, out);
}

}  // namespace zerovalues
