// Bitmap graphics.
#include "render/renderers/paintgraphic.h"

#include <algorithm>
#include <array>

#include "platform/core/draw/colortable.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/masks.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "render/renderers/bottlenecks.h"
#include "render/renderers/dimming.h"
#include "render/renderers/grayout.h"
#include "render/renderers/pens.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "render/tempbuffer.h"
#include "shell/globals.h"
#include "shell/windowkinds.h"

namespace {

// Draws bitmap graphics from the raw bits in the spot's handle. Both entry points pass those bits
// through wrap, which checks the handle's length and describes the rows as a one-bit or eight-bit
// map without copying them. LowDrawPaintGrc then picks a path by depth, ink and whether colour
// drawing is on: a conversion to one bit, the mask ink, or a plain transfer. drawbmap shows the
// bitmap being painted, with its moving frame. Temporary one-bit bitmaps come from NewBitMap and
// are freed by the function that made them.
constexpr RGBColor kblack{0, 0, 0}, kwhite{0xFFFF, 0xFFFF, 0xFFFF};

// Bit transfers in a colour port are tinted by the fore and back colours; black on white leaves
// the bits' own colours unchanged.
void blackonwhite() {
  RGBForeColor(&kblack);
  RGBBackColor(&kwhite);
}

bool eightbit(const spot& s) { return roundwidth(s) != 0; }

// The bits of the spot over its rectangle at the depth, when the handle holds all their rows.
struct paintbits {
  PixMap map{};
  bool valid = false;
};
paintbits wrap(const spot& s, SInt16 depth, CTabHandle table) {
  paintbits b;
  const Rect& r = s.rect;
  if (!s.data || r.right <= r.left || r.bottom <= r.top) return b;
  UInt32 size = 0;
  SInt16 rowbytes = 0;
  calcsizewidth(depth, &r, &size, &rowbytes);
  // Ten eight-bit pixels take a 12-byte row, so 5 rows need 60 bytes. Row bytes above the mask
  // would run into the flag bits.
  if (GetHandleSize(s.data) < Size(rowbytes) * (r.bottom - r.top) || rowbytes > kRowBytesMask) return b;
  b.map.baseAddr = *s.data;
  b.map.bounds = r;
  if (depth == 1) {
    b.map.rowBytes = rowbytes;
  } else {
    // The flag marks the record as a pixel map; without it the transfer would read a plain one-bit
    // bitmap.
    b.map.rowBytes = SInt16(kPixMapFlag | rowbytes);
    b.map.pixelSize = 8;
    b.map.cmpCount = 1;
    b.map.cmpSize = 8;
    b.map.pmTable = table;
  }
  b.valid = true;
  return b;
}

// Negative inks copy, 0 to 255 are used as the transfer mode itself, and 256 upwards become
// transparent.
SInt16 bitsmode(SInt16 ink) { return ink < 0 ? SInt16(srcCopy) : ink < 256 ? ink : SInt16(transparent); }

// The table an eight-bit bitmap's indexes name: the background's while it is edited, else the
// one the card and background records choose; the program's table when neither has one.
CTabHandle paintclut() {
  const wind& w = mainglobals.current;
  CTabHandle table = w.editingbackground ? reinterpret_cast<CTabHandle>(w.backclut) : currentdrawingclut();
  return table ? table : mainglobals.currentclut;
}

// Colour drawing off: the eight-bit bits as one bit a pixel, dark colours black.
void drawasblackandwhite(const spot& s, const paintbits& eight) {
  CTabHandle table = paintclut();
  CTabHandle standard = table ? nullptr : GetCTable(8);
  std::array<bool, 256> dark{};
  for (int i = 0; i < 256; ++i) {
    const RGBColor c = ColorOfIndex(table ? table : standard, i);
    // For grays the limit falls in the middle: 7FFF is dark, 8000 is not. A pure full red, green
    // or blue is light. Doubles are used because one squared component can already exceed a signed
    // 32-bit integer.
    dark[size_t(i)] = double(c.red) * c.red + double(c.green) * c.green + double(c.blue) * c.blue < 3221127000.0;
  }
  DisposeCTable(standard);
  BitMap mono{};
  // The new bitmap starts all white, so the loop below only has to set the dark pixels.
  if (NewBitMap(&mono, &s.rect) != noErr) return;
  const int width = s.rect.right - s.rect.left, height = s.rect.bottom - s.rect.top;
  const int srcrow = eight.map.rowBytes & kRowBytesMask;
  const auto* src = reinterpret_cast<const UInt8*>(eight.map.baseAddr);
  auto* dst = reinterpret_cast<UInt8*>(mono.baseAddr);
  // The leftmost pixel is the high bit: column 10 goes to byte 1 of its row, bit 20 hex.
  for (int v = 0; v < height; ++v)
    for (int h = 0; h < width; ++h)
      if (dark[src[v * srcrow + h]]) dst[v * mono.rowBytes + h / 8] |= UInt8(0x80 >> (h % 8));
  penmode(ink(s));
  StdBits(&mono, &s.rect, &s.rect, bitsmode(ink(s)), nullptr);
  DisposePtr(mono.baseAddr);
}

// The mask ink: the area the black pixels cover and enclose is cleared, then the bits or-ed in.
void drawmasked(const spot& s, const paintbits& bits, bool colour) {
  BitMap mask{};
  if (NewBitMap(&mask, &s.rect) != noErr) return;
  const int height = s.rect.bottom - s.rect.top;
  if (colour) {
    CalcCMask(&bits.map, &mask, &s.rect, &s.rect, &kblack, PdrawRTmatchproc, 0);
  } else {
    // The last argument is the row width in 16-bit words: a bitmap 20 pixels wide has 4-byte rows,
    // so 2 words.
    CalcMask(bits.map.baseAddr, mask.baseAddr, bits.map.rowBytes, mask.rowBytes, SInt16(height), SInt16(mask.rowBytes / 2));
  }
  // Clearing must come before or-ing; the other way round the mask would wipe out the bits just
  // drawn.
  StdBits(&mask, &s.rect, &s.rect, srcBic, nullptr);
  StdBits(&bits.map, &s.rect, &s.rect, srcOr, nullptr);
  DisposePtr(mask.baseAddr);
}

}  // namespace

void LowDrawPaintGrc(spot* s, SInt16, SInt16) {
  if (!s) return;
  blackonwhite();
  const bool colour = mainglobals.colourdrawing != 0;
  if (!colour && eightbit(*s)) {
    const paintbits eight = wrap(*s, 8, nullptr);
    if (eight.valid) drawasblackandwhite(*s, eight);
    return;
  }
  const bool deep = eightbit(*s) && colour;
  const paintbits bits = wrap(*s, deep ? 8 : 1, mainglobals.currentclut);
  if (!bits.valid) return;
  if (deep) {
    PenNormal();
    Pattern white;
    BackPat(GetQDGlobalsWhite(&white));
  }
  if (ink(*s) == -1) {
    drawmasked(*s, bits, deep);
  } else {
    penmode(ink(*s));
    StdBits(&bits.map, &s->rect, &s->rect, bitsmode(ink(*s)), nullptr);
  }
  if (bgShouldBeGrayed(s)) GrayOutBox(&s->rect);
}

void drawbmap() {
  Handle list = mainglobals.paintspots;
  const SInt16 index = mainglobals.paintindex;
  // Without a list, or with an index outside it, there is no bitmap being painted and nothing is
  // drawn.
  if (index < 0 || !list || index >= SInt16(GetHandleSize(list) / Size(sizeof(spot)))) return;
  spot& s = recordsof<spot>(list)[index];
  Rect drawn;
  lowcalc(&s, &drawn);
  GrafPtr port = CurrentPort();
  if (!port) return;
  // The visibility test is skipped while portdrawing is set; otherwise a bitmap wholly outside the
  // visible region ends the call here.
  if (!mainglobals.portdrawing) {
    RgnHandle visible = NewRgn();
    GetPortVisibleRegion(port, visible);
    const bool meets = RectInRgn(&drawn, visible);
    DisposeRgn(visible);
    if (!meets) return;
  }
  PenNormal();
  Pattern ants;
  std::copy(std::begin(mainglobals.antspattern), std::end(mainglobals.antspattern), ants.pat);
  PenPat(&ants);
  Rect frame = s.rect;
  // The frame lies one pixel outside the bitmap, so the bits drawn afterwards do not cover it.
  InsetRect(&frame, -1, -1);
  FrameRect(&frame);
  PenNormal();
  const paintbits bits = wrap(s, 8, eightbit(s) ? paintclut() : nullptr);
  if (!bits.valid) return;
  blackonwhite();
  Pattern white;
  BackPat(GetQDGlobalsWhite(&white));
  // The ink is not used here: the bitmap being painted is shown opaque, white pixels included.
  StdBits(&bits.map, &s.rect, &s.rect, srcCopy, nullptr);
}
