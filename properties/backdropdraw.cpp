// The backdrop window's handlers: painting its content from the backdrop record (pattern and
// colours or a brush, then the picture clipped, fitted, stretched, centred or repeated over the
// desktop), freeing the record's picture when the window goes, and refusing click activation.
#include <algorithm>

#include "platform/core/draw/region.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/screens.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/windowports.h"
#include "properties/backdrop.h"
#include "render/screenlock.h"
#include "values/geometry.h"

namespace {

WindowRef windowof(EventRef event) {
  WindowRef window = nullptr;
  GetEventParameter(event, kEventParamDirectObject, typeWindowRef, nullptr, sizeof window, nullptr, &window);
  return window;
}

bool recordof(WindowRef window, backdroprecord* record) {
  UInt32 size = 0;
  return GetWindowProperty(window, kBackdropOwner, kBackdropTag, sizeof *record, &size, record) == noErr &&
         size == sizeof *record;
}

SInt16 width(const Rect& r) { return SInt16(r.right - r.left); }
SInt16 height(const Rect& r) { return SInt16(r.bottom - r.top); }

// The picture scaled, with its proportions, to just fit the desktop, at the window's origin.
Rect fitted(const Rect& picture, const Rect& desktop) {
  SInt16 w = width(picture), h = height(picture);
  MyProportionallyScale(&w, &h, width(desktop), height(desktop), true);
  return Rect{0, 0, h, w};
}

void drawpicture(WindowRef window, const backdroprecord& r, const Rect& port) {
  PenNormal();
  ForeColor(blackColor);
  BackColor(whiteColor);
  const Pattern clear{};
  BackPat(&clear);
  if (!(r.kinds & (kBackdropPattern | kBackdropBrush))) EraseRect(&port);
  // The desktop in the window's own coordinates.
  Rect desktop{}, content{};
  GetRegionBounds(GetGrayRgn(), &desktop);
  GetWindowBounds(window, kWindowContentRgn, &content);
  OffsetRect(&desktop, SInt16(-content.left), SInt16(-content.top));
  PixMapHandle pixels = GetGWorldPixMap(r.picture);
  LockPixels(pixels);
  const BitMap* source = GetPortBitMapForCopyBits(r.picture);
  const BitMap* target = GetPortBitMapForCopyBits(GetWindowPort(window));
  Rect picture{};
  GetPortBounds(r.picture, &picture);
  const SInt16 w = width(picture), h = height(picture);
  Rect to = picture;
  bool copy = true;
  switch (r.placement) {
    case kPlaceClip: OffsetRect(&to, desktop.left, desktop.top); break;
    case kPlaceFit: to = fitted(picture, desktop); break;
    case kPlaceFill: to = port; break;
    case kPlaceCenter:
      to = fitted(picture, desktop);
      MyCenterRectInRect(&to, &desktop);
      break;
    case kPlaceRepeat:
      if (w > 0 && h > 0) {
        const SInt32 columns = (width(desktop) + w - 1) / w, rows = (height(desktop) + h - 1) / h;
        const Rect tiled{0, 0, SInt16(std::min<SInt32>(rows * h, 32767)), SInt16(std::min<SInt32>(columns * w, 32767))};
        TileBits(source, &picture, &tiled);
      }
      copy = false;
      break;
    default: copy = false; break;
  }
  if (copy) CopyBits(source, target, &picture, &to, srcCopy, nullptr);
  UnlockPixels(pixels);
}

}  // namespace

OSStatus drawbackdrop(EventHandlerCallRef, EventRef event, void*) {
  WindowRef window = windowof(event);
  lockscreen();
  backdroprecord r{};
  if (!recordof(window, &r)) {
    unlockscreen();
    return noErr;
  }
  GrafPtr saved = CurrentPort();
  SetPort(GetWindowPort(window));
  Rect port{};
  GetWindowPortBounds(window, &port);
  if (r.kinds & kBackdropPattern) {
    RGBForeColor(&r.fore);
    RGBBackColor(&r.back);
    FillRect(&port, &r.pattern);
  } else if (r.kinds & kBackdropBrush) {
    SetThemeWindowBackground(window, r.brush, false);
    EraseRect(&port);
  }
  if ((r.kinds & kBackdropPicture) && r.picture) drawpicture(window, r, port);
  SetPort(saved);
  unlockscreen();
  return noErr;
}

OSStatus disposebackdrop(EventHandlerCallRef, EventRef event, void*) {
  WindowRef window = windowof(event);
  backdroprecord r{};
  if (recordof(window, &r)) {
    if (r.picture) DisposeGWorld(r.picture);
    RemoveWindowProperty(window, kBackdropOwner, kBackdropTag);
  }
  return eventNotHandledErr;
}

OSStatus dontActivateProc(EventHandlerCallRef, EventRef event, void*) {
  const UInt32 never = kDoNotActivateAndIgnoreClick;
  SetEventParameter(event, kEventParamClickActivation, typeClickActivationResult, sizeof never, &never);
  return noErr;
}
