// errorOffset over the recorded reference text and its object's script.
#include "commands/erroroffset.h"

#include <algorithm>
#include <string>

#include "platform/core/memory.h"
#include "properties/scriptproperty.h"
#include "script/hiercache.h"
#include "script/referencetext.h"
#include "script/sendmes.h"
#include "shell/globals.h"
#include "shell/shellutils.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/fred.h"

namespace {

constexpr short kErrWrongKind = 2;

// The script of the object, null for none. A project's script counts only for an open window's
// project or the shared file; the shared file's project record is held until the caller
// releases it (*fetched).
short scriptof(const objread& d, Handle* script, bool* fetched) {
  *script = nullptr;
  switch (d.kind) {
    case refshared: {
      Handle record = nullptr;
      if (const short err = sharedrecord(&record)) return err;
      *fetched = true;
      *script = recordsof<project>(record)->script;
      return 0;
    }
    case refprogram: return kErrWrongKind;
    case refproject:
      if (d.location.window == nullptr && (d.location.project == nullptr || d.location.project != mainglobals.sharedfile))
        return 0;
      break;
    default: break;
  }
  if (const Handle* slot = scriptslot(d)) *script = *slot;
  return 0;
}

// The plain text of the script, without a protection header and the trailer; empty text counts
// as no script.
std::string plaintext(Handle script) {
  std::string text(*script, size_t(std::max<Size>(GetHandleSize(script) - kScriptTrailerSize, 0)));
  if (securescript(script) == 0) return text;
  Handle copy = script;
  if (HandToHand(&copy) != noErr) return {};
  codescript(copy, 0);
  text.assign(*copy + kProtectionHeader, size_t(std::max<Size>(GetHandleSize(copy) - kScriptTrailerSize - kProtectionHeader, 0)));
  DisposeHandle(copy);
  return text;
}

std::string position(const std::string& text, SInt32 offset) {
  long line = 1, start = 0;
  for (long i = 0; i <= offset && i < long(text.size()); ++i)
    if (text[size_t(i)] == '\r' && i < offset) {
      ++line;
      start = i + 1;
    }
  return std::to_string(line) + "," + std::to_string(start) + "," + std::to_string(offset);
}

}  // namespace

short erroroffset(fred* value) {
  if (const short err = charstonewfred(nullptr, 0, value); err != 0) return err;
  if (mainglobals.errortokenoffset < 0) return 0;
  return readreferencetext(mainglobals.errorreftext, [value](atom* atoms, const char* text) {
    objread d{};
    long used = 0;
    if (const short err = scanobj(nullptr, atoms, text, nullptr, &used, &d); err != 0) return err;
    Handle script = nullptr;
    bool fetched = false;
    short err = scriptof(d, &script, &fetched);
    const std::string plain = err == 0 && script != nullptr ? plaintext(script) : std::string();
    if (!plain.empty()) {
      // A protected script is compiled with its header read as returns, so its recorded offsets
      // run that many bytes ahead of the plain text.
      const SInt32 header = securescript(script) != 0 ? SInt32(kProtectionHeader) : 0;
      const std::string where = position(plain, std::max<SInt32>(mainglobals.errortokenoffset - header, 0));
      disposfred(value);
      err = charstonewfred(where.data(), long(where.size()), value);
    }
    if (fetched) releaseshared();
    writeobj(&d);
    return err;
  });
}
