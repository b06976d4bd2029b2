// Pens and colours of the object renderers.
#include "render/renderers/pens.h"

#include <algorithm>
#include <array>

#include "platform/core/memory.h"
#include "platform/gui/controls.h"
#include "platform/core/draw/colortable.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windoworder.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "shell/windowkinds.h"
#include "store/memoryguard.h"

namespace {

// Turns ink, shade and colour codes into the state of the current port, so calls must come just
// before the drawing they are for. Colours are looked up in the current colour table and pass
// through one of three dimmers when the window is inactive; setspotforeback selects the setter by
// the object's auto-dim flag and the kind of colour. Text has its own dimming test, which also
// weighs printing, the background state and the kind of window. NewBitMap stands apart and
// supplies cleared one-bit bitmaps to other renderers.
constexpr std::array<Pattern, 10> kshadows{{
    {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {{0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD}},
    {{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
    {{0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88}},
    {{0x22, 0x00, 0x88, 0x00, 0x22, 0x00, 0x88, 0x00}},
    {{0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00}},
    {{0x44, 0x88, 0x11, 0x22, 0x44, 0x88, 0x11, 0x22}},
    {{0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}},
    {{0x22, 0x11, 0x88, 0x44, 0x22, 0x11, 0x88, 0x44}},
    {{0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00}},
}};
// Shade codes 10-14: one level in all three components.
constexpr std::array<UInt16, 5> kgraylevels{0x4444, 0x7777, 0xAAAA, 0xDDDD, 0xFFFF};

constexpr RGBColor gray(UInt16 level) { return RGBColor{level, level, level}; }

// Components raised to the floor, averaged, then moved towards white by the kind's share.
void dim(RGBColor* c, UInt32 floor, bool twothirds) {
  const UInt32 r = std::max<UInt32>(c->red, floor), g = std::max<UInt32>(c->green, floor),
               b = std::max<UInt32>(c->blue, floor);
  const UInt32 avg = (r + g + b) / 3;
  // White stays white, since nothing is left to add; black becomes the floor moved half or two
  // thirds of the way up.
  const UInt32 level = std::min<UInt32>(65535, twothirds ? avg + ((65535 - avg) / 3) * 2 : avg + (65535 - avg) / 2);
  *c = gray(UInt16(level));
}

void setforeback(UInt8 fore, UInt8 back, void (*dimmer)(RGBColor*)) {
  if (!mainglobals.colourdrawing) return;
  // With no dimmer the window's state is not even asked for, and the colours go in as they stand
  // in the table.
  const bool active = !dimmer || drawingactive();
  RGBColor f = ColorOfIndex(mainglobals.currentclut, fore);
  if (!active) dimmer(&f);
  RGBForeColor(&f);
  RGBColor b = ColorOfIndex(mainglobals.currentclut, back);
  if (!active) dimmer(&b);
  RGBBackColor(&b);
}

constexpr std::array<SInt16, 5> kfrontclasses{106, 120, 121, 122, 123};

}  // namespace

// Out-of-range codes take the nearest end: -1 gives pattern 0 and 12 gives pattern 9.
const Pattern& shadowpattern(int code) { return kshadows[size_t(std::clamp(code, 0, 9))]; }

void penmode(SInt16 ink) {
  // The pattern modes begin at patCopy, 8, in the order of the copy modes: ink 1 becomes 9, patOr.
  if (ink >= 0 && ink < 8) return PenMode(SInt16(ink + patCopy));
  if (!mainglobals.colourdrawing || ink < 0) return PenMode(patCopy);
  // The arithmetic modes read the port's operation colour: a ceiling of white for addPin, a floor
  // of black for subPin, an even mix for blend.
  if (ink == addPin) {
    const RGBColor white = gray(0xFFFF);
    OpColor(&white);
  } else if (ink == subPin) {
    const RGBColor black = gray(0);
    OpColor(&black);
  } else if (ink == blend) {
    const RGBColor half = gray(0x7FFF);
    OpColor(&half);
  }
  PenMode(ink < 256 ? ink : SInt16(transparent));
}

void shadowpat(SInt16 shade) {
  const int code = shade & 0xFF;
  if (mainglobals.colourdrawing && code >= 10) {
    PenMode(blend);
    // The weight gives about three quarters of the gray and one quarter of what lies beneath, so
    // the shadow lets the background through.
    const RGBColor weight = gray(0xBFFF);
    OpColor(&weight);
    Pattern black;
    PenPat(GetQDGlobalsBlack(&black));
    // Code 12 picks AAAA; codes above 14 share the last level, white.
    const RGBColor level = gray(kgraylevels[size_t(std::min(code, 14) - 10)]);
    RGBForeColor(&level);
    return;
  }
  PenMode(patOr);
  // Codes of 10 and more get here only with colour drawing off, and fall back to the solid
  // pattern.
  PenPat(&kshadows[size_t(code < 10 ? code : 0)]);
}

// Black comes out as 42767 here, as 35767 for text and as 53690 for fills, so dimmed text stays
// darkest.
void grayPenRGB(RGBColor* colour) { dim(colour, 20000, false); }
void grayTextRGB(RGBColor* colour) { dim(colour, 6000, false); }
void grayFillRGB(RGBColor* colour) { dim(colour, 30000, true); }

bool drawingactive() {
  WindowRef window = mainglobals.current.window;
  if (!window) return true;
  if (!IsWindowHilited(window)) return false;
  ControlRef root = nullptr;
  // A window whose root control cannot be had counts as active; its hilite alone has decided.
  return GetRootControl(window, &root) != noErr || !root || IsControlActive(root);
}

void setpenforeback(UInt8 fore, UInt8 back) { setforeback(fore, back, grayPenRGB); }
void setfillforeback(UInt8 fore, UInt8 back) { setforeback(fore, back, grayFillRGB); }
void setextforeback(UInt8 fore, UInt8 back) { setforeback(fore, back, grayTextRGB); }
void settableforeback(UInt8 fore, UInt8 back) { setforeback(fore, back, nullptr); }

void setspotforeback(const spot& s, colourkind kind, UInt8 fore, UInt8 back) {
  if (!(s.flags & spotflagautodim)) return settableforeback(fore, back);
  switch (kind) {
    case colourkind::pen: return setpenforeback(fore, back);
    case colourkind::fill: return setfillforeback(fore, back);
    case colourkind::text: return setextforeback(fore, back);
  }
}

Boolean textShouldBeGrayed() {
  // The order of these tests matters: printing overrides everything, then an object without
  // auto-dim, then the background state, and only then the window.
  if (mainglobals.printingafield) return false;
  if (mainglobals.drawspotlist && mainglobals.drawspotindex != -1) {
    const long count = GetHandleSize(mainglobals.drawspotlist) / long(sizeof(spot));
    if (mainglobals.drawspotindex >= 0 && mainglobals.drawspotindex < count &&
        !(recordsof<spot>(mainglobals.drawspotlist)[mainglobals.drawspotindex].flags & spotflagautodim))
      return false;
  }
  if (mainglobals.inbackground) return true;
  WindowRef window = mainglobals.current.window;
  if (!window) return false;
  ControlRef root = nullptr;
  // A root control settles the question by itself; the window kinds below are for windows without
  // one.
  if (GetRootControl(window, &root) == noErr && root) return !IsControlActive(root);
  // Windows of the listed kinds are dimmed unless they are the front non-floating window; other
  // kinds are not dimmed.
  for (SInt16 query : kfrontclasses)
    if (windowkind(window, query)) return window != FrontNonFloatingWindow();
  return false;
}

void setPrintingAFieldFlag(SInt16 flag) { mainglobals.printingafield = flag; }

OSErr NewBitMap(BitMap* bitmap, const Rect* r) {
  const SInt32 width = std::max(0, r->right - r->left), height = std::max(0, r->bottom - r->top);
  // Rounded up to whole words: a width of 20 gives 2 words, 4 bytes. A reversed rectangle counts
  // as width or height 0.
  const SInt32 rowbytes = ((width + 15) / 16) * 2;
  // The top two bits of row bytes are reserved for flags, so longer rows cannot be described.
  if (rowbytes > 0x3FFF) return 37;
  if (const short err = nomemory(Size(rowbytes) * height)) return err;
  Ptr bits = NewPtrClear(Size(rowbytes) * height);
  // An empty rectangle needs no bits, so a null pointer is an error only when some were asked for.
  // The caller frees baseAddr with DisposePtr.
  if (!bits && rowbytes * height > 0) return 37;
  bitmap->baseAddr = bits;
  bitmap->rowBytes = SInt16(rowbytes);
  bitmap->bounds = *r;
  return noErr;
}
