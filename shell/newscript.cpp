// New script handles.
#include "shell/newscript.h"

#include <array>

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"
#include "shell/globals.h"

namespace {

// Builds a script handle in one allocation, the text first and the big-endian trailer straight
// after it.
constexpr short kScriptStrings = 1000;
constexpr Size kTrailerBytes = 24;

// A missing or too short settings handle yields 0; offset 8 needs at least 10 bytes.
SInt16 settingsword(long offset) {
  Handle s = mainglobals.settings;
  return s != nullptr && GetHandleSize(s) >= offset + 2 ? getbe16s(*s + offset) : 0;
}

}  // namespace

Handle newscript(short kind) {
  Str255 text{};
  if (kind == scriptbutton || kind == scriptfield) GetIndString(text, kScriptStrings, kind == scriptbutton ? 7 : 8);
  Handle h = NewHandleClear(text[0] + kTrailerBytes);
  if (h == nullptr) return nullptr;
  // Skips the length byte, so the handle starts with the text itself; for an empty text nothing is
  // copied.
  BlockMove(text + 1, *h, text[0]);
  UInt8* t = reinterpret_cast<UInt8*>(*h + text[0]);
  const std::array<SInt16, 12> trailer{0x0D00, settingsword(4), settingsword(6), settingsword(8),
                                       SInt16(kind == scriptbutton ? 11 : kind == scriptfield ? 14 : 0), 0, 0, 0,
                                       60, 20, 322, 492};
  for (size_t i = 0; i < trailer.size(); ++i) putbe16(t + 2 * i, UInt16(trailer[i]));
  return h;
}
