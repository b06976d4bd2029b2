// Notice of drawn pixels: the window layer hears which pixels of a pixel map changed.
#include "platform/gui/draw/drawnotice.h"

namespace {
PixelsDrawnProc drawnProc = nullptr;
}

void SetPixelsDrawnProc(PixelsDrawnProc proc) { drawnProc = proc; }

void NotePixelsDrawn(const BitMap* bits, const RegionData& area) {
  if (drawnProc && !area.empty()) drawnProc(bits, area);
}
