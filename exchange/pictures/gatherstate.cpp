// What the gathering routines share: the state record, colours, patterns and new records.
#include "exchange/pictures/gatherstate.h"

#include "exchange/clipboard/objectscrap.h"
#include "exchange/objectids.h"
#include "platform/core/draw/colortable.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "store/duplicates.h"

#include <algorithm>

namespace {
constexpr Size kClutSize = 2064;
}  // namespace

gatherstate& gathering() {
  static gatherstate state;
  return state;
}

void accumulate(Rect* into, const Rect& r) {
  *into = Rect{std::min(into->top, r.top), std::min(into->left, r.left), std::max(into->bottom, r.bottom),
               std::max(into->right, r.right)};
}

UInt8 colourindex(const RGBColor& c, bool fore) {
  Handle table = objectscrapclut();
  const bool filled = table != nullptr && GetHandleSize(table) >= kClutSize;
  // A table shorter than kClutSize counts as not filled yet, and the colour falls back to 255 or 0
  // without a search.
  const int index = filled ? NearestColorIndex(reinterpret_cast<CTabHandle>(table), c) : (fore ? 255 : 0);
  return UInt8(index >= 256 || index < 0 ? (fore ? 255 : 0) : index);
}

Pattern gatherpat(GrafVerb verb) {
  GrafPtr port = CurrentPort();
  switch (verb) {
    case kQDGrafVerbErase: return Pattern{{0, 0, 0, 0, 0, 0, 0, 0}};
    case kQDGrafVerbInvert: return Pattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    case kQDGrafVerbFill: return port->fillPat;
    default: return port->pnPat;
  }
}

spot gatheredrecord(SInt16 style, const Rect& r) {
  spot s{};
  defaultspot(s);
  s.type = style;
  s.spotclass = classgraphic;
  // The id is one above the highest in the list, and 100 in an empty one. A record has to be
  // appended before the next is made, or both get the same id.
  s.id = uniqueid(gathering().list, 0);
  s.rect = r;
  return s;
}

void appendgathered(spot& s) {
  // The list takes a copy of the record and with it the data handle. On failure the handle is
  // already freed here, so callers must not touch s.data after this call.
  if (PtrAndHand(&s, gathering().list, sizeof(spot)) != noErr) {
    if (s.data != nullptr) DisposeHandle(s.data);
    gathering().memerror = true;
  }
}
