// Colour icons of classic buttons.
#include "render/renderers/colouricons.h"

#include "platform/core/memory.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/icons.h"
#include "render/renderers/iconresources.h"
#include "render/renderers/pens.h"
#include "render/renderers/worldcopy.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "store/objectrecords.h"

namespace {

SInt16 transformfor(const spot& s) {
  if (s.flags & spotflaghilited) return kTransformSelected;
  if (s.flags & spotflagdisabled) return kTransformDisabled;
  if ((s.flags & spotflagautodim) && !drawingactive()) return kTransformDisabled;
  return kTransformNone;
}

bool empty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

// The icon's own size: its pixel map's, else its bitmap's, else its mask's, else 32 by 32.
Rect ownbounds(const CIcon& icon) {
  for (const Rect& r : {icon.iconPMap.bounds, icon.iconBMap.bounds, icon.iconMask.bounds})
    if (!empty(r)) return r;
  return Rect{0, 0, 32, 32};
}

// Each side moves by half the difference, so the place takes the icon's size around its centre.
Rect resized(const Rect& place, const Rect& own) {
  const SInt16 dh = SInt16(((own.right - own.left) - (place.right - place.left)) >> 1);
  const SInt16 dv = SInt16(((own.bottom - own.top) - (place.bottom - place.top)) >> 1);
  Rect r = place;
  r.left = SInt16(r.left - dh);
  r.top = SInt16(r.top - dv);
  r.right = SInt16(r.left + (own.right - own.left));
  r.bottom = SInt16(r.top + (own.bottom - own.top));
  return r;
}

// A port that records rather than draws does not take the icon's masked copy: the icon is plotted
// into a world of its own erased white and copied in transparent, so its surroundings stay.
void plotthroughworld(CIconHandle icon, const Rect& at, SInt16 transform) {
  drawthroughworld(at, transparent, [&](GrafPtr) {
    EraseRect(&at);
    plotcicon(icon, at, transform);
  });
}

}  // namespace

bool drawcolouricon(const spot& s, const Rect& place) {
  CIconHandle icon = nullptr;
  if (iconid(s) == 0 || !getcicon(iconid(s), &icon)) return false;
  const Rect at = resized(place, ownbounds(**icon));
  if (portrecords(CurrentPort())) plotthroughworld(icon, at, transformfor(s));
  else plotcicon(icon, at, transformfor(s));
  DisposeCIcon(icon);
  return true;
}

void plotcicon(CIconHandle icon, const Rect& at, SInt16 transform) {
  CIcon& c = **icon;
  PixMap pixels = c.iconPMap;
  pixels.baseAddr = *c.iconData;
  BitMap mask = c.iconMask;
  mask.baseAddr = *c.maskbits;
  const BitMap* port = GetPortBitMapForCopyBits(CurrentPort());
  CopyMask(&pixels, &mask, port, &pixels.bounds, &mask.bounds, &at);
  if (transform == kTransformNone) return;
  RgnHandle area = NewRgn();
  if (BitMapToRegion(area, &mask) == noErr) {
    OffsetRgn(area, SInt16(at.left - mask.bounds.left), SInt16(at.top - mask.bounds.top));
    PenState pen;
    GetPenState(&pen);
    Pattern pat;
    if (transform == kTransformSelected) {
      // Darkened: the black pattern blended at a third over the icon.
      RGBColor black{0, 0, 0}, weight{0x5555, 0x5555, 0x5555}, fore;
      GetForeColor(&fore);
      RGBForeColor(&black);
      OpColor(&weight);
      PenMode(blend);
      PenPat(GetQDGlobalsBlack(&pat));
      PaintRgn(area);
      RGBForeColor(&fore);
    } else {
      PenMode(patBic);
      PenPat(GetQDGlobalsGray(&pat));
      PaintRgn(area);
    }
    SetPenState(&pen);
  }
  DisposeRgn(area);
}
