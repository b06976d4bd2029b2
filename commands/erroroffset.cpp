// errorOffset over the recorded reference text and its object's script.
#include "commands/erroroffset.h"

#include <algorithm>
#include <string>

#include "platform/core/memory.h"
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
constexpr short kErrNoMemory = 37;
constexpr Size kProtectionHeader = 8;

Handle projectscript(Handle record) { return record != nullptr ? recordsof<project>(record)->script : nullptr; }

// The script of the object, null for none; the shared file's project record is fetched and
// handed back by the caller (*fetched).
short scriptof(const objread& d, Handle* script, bool* fetched) {
  const wind& w = d.location;
  *script = nullptr;
  switch (d.kind) {
    case refitem: *script = recordsof<menuitem>(d.menu.items)[d.index].script; return 0;
    case refmenu: *script = recordsof<menu>(d.menu.menu)->script; return 0;
    case refspot: *script = recordsof<spot>(d.spotlist)[d.spotindex].script; return 0;
    case refcard: *script = recordsof<card>(w.cardrecord)->script; return 0;
    case refbackground: *script = recordsof<back>(w.backrecord)->script; return 0;
    case refwindow: *script = recordsof<windowobject>(w.windowrecord)->script; return 0;
    case refproject:
      if (w.window != nullptr || (w.project != nullptr && w.project == mainglobals.sharedfile))
        *script = projectscript(w.projectrecord);
      return 0;
    case refshared: {
      if (mainglobals.sharedfile == nullptr) return kErrWrongKind;
      Handle record = nullptr;
      if (getvir(mainglobals.sharedfile, 0, &record) != noErr) return kErrNoMemory;
      *fetched = true;
      *script = projectscript(record);
      return 0;
    }
    case refprogram: return kErrWrongKind;
    default: return 0;
  }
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
      const std::string where = position(plain, mainglobals.errortokenoffset);
      disposfred(value);
      err = charstonewfred(where.data(), long(where.size()), value);
    }
    if (fetched) putvir(mainglobals.sharedfile, 0);
    writeobj(&d);
    return err;
  });
}
