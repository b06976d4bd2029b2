// Fuzz entry of the object renderers: any bytes unpacked as a spot list and every spot drawn by
// the renderer of its style into a small world, on the screen or as into another port (the first
// byte). Spots larger than 256 pixels either way are skipped to keep each run short. Nothing may
// read outside the spots' data, and every handle goes back.
#include <algorithm>

#include "platform/core/memory.h"
#include "platform/gui/draw/gworld.h"
#include "render/renderers/classicbuttons.h"
#include "render/renderers/fieldframe.h"
#include "render/renderers/graphicshapes.h"
#include "render/renderers/paintgraphic.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

bool small(const Rect& r) { return SInt32(r.right) - r.left <= 256 && SInt32(r.bottom) - r.top <= 256; }

void render(Handle list, SInt16 index, SInt16 mode) {
  spot* s = &recordsof<spot>(list)[index];
  if (!small(s->rect)) return;
  switch (s->type) {
    case 102: return LowDrawOvalGrc(s, mode, 32);
    case 104: return LowDrawPolygonGrc(s, mode, 32);
    case 105: return LowDrawPaintGrc(s, mode, 32);
    case 106: return LowDrawTextGrc(s, mode, 32);
    case 107: return LowDrawArcGrc(s, mode, 32);
    case 200: return LowDrawRectBtn(s, mode, 32);
    case 202: return LowDrawPolygonBtn(s, mode, 32);
    case 300:
    case 301:
    case 302:
    case 303: return LowDrawField(s, mode, list, index);
    default: return;
  }
}

// The renderers and the drawing layer keep a few regions for the life of the program (the saved
// clip of button labels, the standard
// colour tables); they are made here, before the handles are counted.
void makekeptregions() {
  static bool made = false;
  if (made) return;
  made = true;
  GWorldPtr world = nullptr;
  const Rect bounds{0, 0, 8, 8};
  if (NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) != noErr) return;
  SetGWorld(world, nullptr);
  spot button{};
  button.type = 200;
  button.flags = 2;
  button.rect = bounds;
  buttoname(&button);
  button.word78 = 1;  // and under a 32 by 32 icon, whose drawing keeps a region of its own
  buttoname(&button);
  spot bitmap{};  // eight-bit pixels over the standard table, which the drawing layer keeps
  bitmap.type = 105;
  bitmap.rect = Rect{0, 0, 1, 1};
  bitmap.textfont = 1;
  bitmap.data = NewHandleClear(4);
  mainglobals.colourdrawing = 1;
  LowDrawPaintGrc(&bitmap, 3, 32);
  mainglobals.colourdrawing = 0;
  DisposeHandle(bitmap.data);
  SetGWorld(nullptr, nullptr);
  DisposeGWorld(world);
}

}  // namespace

int fuzzrenderers(const std::uint8_t* data, std::size_t size) {
  fuzzinput input(data, size);
  const UInt8 options = input.byte();
  const std::span<const UInt8> bytes = input.rest();
  makekeptregions();
  handlebalance balance;
  Handle list = NewHandle(Size(bytes.size()));
  if (!list) return 0;
  std::copy(bytes.begin(), bytes.end(), reinterpret_cast<UInt8*>(*list));
  if (unpackspot(list) != noErr) {
    DisposeHandle(list);
    return 0;
  }
  GWorldPtr world = nullptr;
  const Rect bounds{0, 0, 64, 64};
  if (NewGWorld(&world, options & 1 ? 8 : 32, &bounds, nullptr, nullptr, 0) == noErr) {
    SetGWorld(world, nullptr);
    mainglobals.portdrawing = SInt16(options & 2 ? 1 : 0);
    mainglobals.portdrawrect = bounds;
    mainglobals.colourdrawing = SInt16(options & 4 ? 1 : 0);
    const SInt16 count = SInt16(std::min<Size>(GetHandleSize(list) / Size(sizeof(spot)), 0x7FFF));
    for (SInt16 i = 0; i < count; ++i) render(list, i, SInt16((options >> 3) % 5));
    mainglobals.portdrawing = 0;
    mainglobals.colourdrawing = 0;
    SetGWorld(nullptr, nullptr);
    DisposeGWorld(world);
  }
  dumpspot(list);
  return 0;
}
