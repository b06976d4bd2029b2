// Small routines the subsystems share.
#include "shell/shellutils.h"

#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/searchdevice.h"
#include "platform/gui/events.h"
#include "shell/globals.h"
#include "shell/settings.h"

#include <array>
#include <cstring>

namespace {

// Builds default scripts and text trailers, tests modifier keys, handles eight-byte patterns and
// swaps in a temporary drawing device. The two device handles below carry state from addsearch to
// delsearch, so those calls come in pairs with the same flag and cannot be nested.
constexpr short kMessageList = 1000;
constexpr short kDefaultNameItem = 4;
constexpr short kMouseUpScriptItem = 7;
constexpr short kKindTwoScriptItem = 8;

constexpr std::array<SInt16, 4> kEditorWindow = {60, 20, 322, 492};

// The device current before addsearch, and the temporary one it made.
GDHandle previousdevice = nullptr;
// Null while no temporary device is in place, which tells delsearch that there is nothing to undo.
GDHandle searchdevice = nullptr;

short held(UInt32 key) { return (GetCurrentKeyModifiers() & key) != 0 ? 1 : 0; }

}  // namespace

Handle newscript(short kind) {
  Str255 text{};
  SInt16 marker = 0;
  if (kind == 1 || kind == 2) {
    GetIndString(text, kMessageList, kind == 1 ? kMouseUpScriptItem : kKindTwoScriptItem);
    marker = kind == 1 ? 11 : 14;
  }
  // The first byte of a Pascal string is its length. Kinds other than 1 and 2 leave it 0, and the
  // script is then the trailer alone.
  const Size length = text[0];
  // Cleared memory supplies the zero bytes at trailer offsets 10 to 15, which are not written
  // below.
  Handle script = NewHandleClear(length + kScriptTrailerSize);
  if (script == nullptr) return nullptr;
  std::memcpy(*script, text + 1, size_t(length));
  char* trailer = *script + length;
  putbe16(trailer, 0x0D00);
  putbe16(trailer + 2, UInt16(settingsword(kSettingsScriptFont)));
  putbe16(trailer + 4, UInt16(settingsword(kSettingsScriptSize)));
  putbe16(trailer + 6, UInt16(settingsword(kSettingsScriptThird)));
  putbe16(trailer + 8, UInt16(marker));
  // The last word goes to offset 16 + 2 * 3 = 22 and so ends exactly at the trailer's 24 bytes.
  for (size_t i = 0; i < kEditorWindow.size(); ++i) putbe16(trailer + 16 + 2 * i, UInt16(kEditorWindow[i]));
  return script;
}

StringPtr checkname(StringPtr name) {
  // The string is written into the caller's buffer, which needs room for a full Str255 even when
  // the name is empty.
  if (name[0] == 0) GetIndString(name, kMessageList, kDefaultNameItem);
  return name;
}

short command() { return held(cmdKey); }
short shift() { return held(shiftKey); }
short option() { return held(optionKey); }
short control() { return held(controlKey); }

void restcolor() {
  constexpr RGBColor black{0, 0, 0};
  constexpr RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
  RGBForeColor(&black);
  RGBBackColor(&white);
}

void addsearch(short flag) {
  if (!flag || !mainglobals.colourdrawing) return;
  CGrafPtr port = nullptr;
  GetGWorld(&port, &previousdevice);
  searchdevice = NewSearchDevice(port, mainglobals.currentclut);
  // The port stays the same and only the device changes; without a new device the old one remains
  // current.
  if (searchdevice != nullptr) SetGWorld(port, searchdevice);
  restcolor();
}

void delsearch(short flag) {
  if (!flag || !mainglobals.colourdrawing) return;
  if (searchdevice != nullptr) {
    CGrafPtr port = nullptr;
    GetGWorld(&port, nullptr);
    SetGWorld(port, previousdevice);
    DisposeSearchDevice(searchdevice);
    // Cleared so that a second delsearch does not dispose the device again.
    searchdevice = nullptr;
  }
  restcolor();
}

void copypat(const void* source, void* destination) { std::memmove(destination, source, 8); }

void initpat(UInt32 first, UInt32 second, void* destination) {
  auto* bytes = static_cast<char*>(destination);
  putbe32(bytes, first);
  putbe32(bytes + 4, second);
}

// The sense is the reverse of memcmp: 1 for equal patterns, 0 for different ones.
short compat(const void* a, const void* b) { return std::memcmp(a, b, 8) == 0 ? 1 : 0; }

void setdefaultail(unsigned char* trailer) {
  putbe16(trailer + 4, UInt16(mainglobals.paint.textfont));
  putbe16(trailer + 6, UInt16(mainglobals.paint.textsize));
  putbe16(trailer + 8, UInt16(mainglobals.paint.textstyle));
}

void setRTFSizeScaleFactor(float scale) { mainglobals.rtfsizescale = scale; }

float rtfSizeScaleFactor() { return mainglobals.rtfsizescale; }
