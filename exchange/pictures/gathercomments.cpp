// Gathering the picture comments that bracket groups, banded images, text blocks and polygons, and
// the text runs and images of a picture.
//
// Packed text of a gathered text graphic (big-endian):
//   i16 run count n, then n runs of 20 bytes: i32 offset of the run's first character, i16 line
//   height (ascent + descent + leading), i16 ascent, i16 font, u8 face, u8 0, i16 size, u16 red,
//   green, blue (always black); the characters; a 14-byte tail: i16 justification (-2 left,
//   1 centre, -1 right), i16 -1 (variable line height), i16 the default text font, i16 12, i16 0
//   (plain), u32 0 (black).
#include "exchange/pictures/gatherstate.h"

#include "exchange/pictures/picturegather.h"
#include "platform/core/bigendian.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "exchange/clipboard/objectscrap.h"
#include "render/offscreen.h"
#include "render/pictures/pictinfo.h"
#include "render/pictures/picturegeometry.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "shell/windowkinds.h"
#include "values/diagnostics.h"

#include <algorithm>
#include <limits>

namespace {

constexpr SInt16 kGroupBegin = 140, kGroupEnd = 141, kBitmapBegin = 142, kBitmapEnd = 143, kTextBegin = 150,
                 kTextEnd = 151, kPolyBegin = 160, kPolyEnd = 161, kPolyIgnore = 163, kPolySmooth = 164;
constexpr SInt16 kHiddenPenMode = 23;
constexpr UInt32 kTextGraphicFlag = 0x100000;
constexpr std::size_t kLargestPolygon = 32767;
constexpr Pattern kGray{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
constexpr Pattern kWhite{{0, 0, 0, 0, 0, 0, 0, 0}};

void setpattern(std::array<UInt8, 8>& into, const Pattern& p) { std::copy(p.pat, p.pat + 8, into.begin()); }

bool passedon(SInt16 kind) { return kind >= kGroupBegin && kind <= kPolySmooth; }

// Groups ---------------------------------------------------------------------------------------

void groupbegin(SInt16 kind, SInt16 size, Handle data) {
  gatherstate& g = gathering();
  // Only the outermost begin opens a picture. Deeper ones go into it as plain comments, so that
  // regroup meets them when it gathers the group's picture and can unfold one level at a time.
  if (++g.groupon > 1) return StdComment(kind, size, data);
  g.grouprect = kEmptyAccumulator;
  Rect frame{};
  // How far the group reaches is not known yet, so the picture is opened over the offscreen
  // bounds; grouprect collects the real extent as the members are drawn.
  GetOffScreenBounds(&frame);
  g.groupic = OpenPicture(&frame);
  ShowPen();
}

void groupend(SInt16 kind, SInt16 size, Handle data) {
  gatherstate& g = gathering();
  // An end without a begin is ignored, which keeps the depth from going below 0.
  if (g.groupon <= 0) return;
  if (--g.groupon > 0) return StdComment(kind, size, data);
  HidePen();
  PicHandle picture = g.groupic;
  g.groupic = nullptr;
  if (picture == nullptr) return;
  ClosePicture();
  spot s = gatheredrecord(stylegroup, g.grouprect);
  setpattern(s.fillpattern, kGray);
  // For now the group's data is its picture, not a member list. regroup replaces it once the whole
  // layer is gathered, since a second gathering cannot run inside this one.
  s.data = reinterpret_cast<Handle>(picture);
  appendgathered(s);
}

// Banded images ----------------------------------------------------------------------------------

// The bands copied into rows over their union; a band that does not lie inside is left out.
void bitmapend() {
  gatherstate& g = gathering();
  g.bitson = false;
  std::vector<gatheredband> bands = std::move(g.bands);
  g.bands.clear();
  // kBitmapBegin sets this value, so finding it here means that no band arrived. That is also the
  // case with pastepicturedata, where the images become objects of their own instead of bands.
  if (isemptyaccumulator(g.bitsrect)) return;
  UInt32 size = 0;
  SInt16 rowbytes = 0;
  calcsizewidth(8, &g.bitsrect, &size, &rowbytes);
  Handle rows = rowbytes > 0 ? NewHandleClear(Size(size)) : nullptr;
  if (rows == nullptr) {
    g.memerror = true;
    return;
  }
  const Size total = GetHandleSize(rows);
  for (const gatheredband& band : bands) {
    const int width = band.rect.right - band.rect.left;
    for (int y = 0; y < band.rect.bottom - band.rect.top; ++y) {
      // The place is relative to the union: with the union at top 10, left 20 and rows of 64
      // bytes, the first row of a band at top 14, left 24 goes to 4 * 64 + 4 = 260. Later bands
      // overwrite earlier ones where they overlap.
      const SInt64 at = SInt64(band.rect.top - g.bitsrect.top + y) * rowbytes + (band.rect.left - g.bitsrect.left);
      const std::size_t from = std::size_t(y) * std::size_t(band.rowbytes);
      if (at < 0 || at + width > total || from + std::size_t(width) > band.rows.size()) break;
      BlockMoveData(band.rows.data() + from, *rows + at, width);
    }
  }
  spot s = gatheredrecord(stylebitmap, g.bitsrect);
  setpattern(s.fillpattern, kGray);
  // One record has one mode, so that of the last image drawn counts for the whole union.
  s.word54 = g.lastmode;
  s.textfont = g.lastcolor;
  s.data = rows;
  appendgathered(s);
}

// Text blocks ------------------------------------------------------------------------------------

SInt16 justificationof(SInt16 just) { return just == 2 ? 1 : just == 3 ? -1 : -2; }

// The comment's justification byte is translated here: 2 becomes 1 (centre), 3 becomes -1 (right),
// and other values, such as the 0 of text outside a block, become -2 (left).
std::string packedtail(SInt16 just) {
  std::string tail;
  appendbe16(&tail, UInt16(justificationof(just)));
  appendbe16(&tail, 0xFFFF);
  appendbe16(&tail, UInt16(settingsword(kSettingsTextFont)));
  appendbe16(&tail, 12);
  appendbe16(&tail, 0);
  appendbe32(&tail, 0);
  return tail;
}

// Font and face come from the current port, while info has to be measured at the size passed in.
// Ascent 12, descent 3 and leading 1 give a line height of 16.
std::string textrun(SInt32 offset, const FontInfo& info, SInt16 size) {
  GrafPtr port = CurrentPort();
  std::string run;
  appendbe32(&run, UInt32(offset));
  appendbe16(&run, UInt16(info.ascent + info.descent + info.leading));
  appendbe16(&run, UInt16(info.ascent));
  appendbe16(&run, UInt16(port->txFont));
  appendbe8(&run, UInt8(port->txFace));
  appendbe8(&run, 0);
  appendbe16(&run, UInt16(size));
  run.append(6, '\0');
  return run;
}

// A text graphic over the rectangle whose packed text is made of the pieces.
void textgraphic(const Rect& r, SInt16 runs, const std::string& styles, const std::string& chars, SInt16 just,
                 bool whitepen) {
  std::string packed;
  appendbe16(&packed, UInt16(runs));
  packed += styles;
  packed += chars;
  packed += packedtail(just);
  Handle data = nullptr;
  if (PtrToHand(packed.data(), &data, Size(packed.size())) != noErr) {
    gathering().memerror = true;
    return;
  }
  spot s = gatheredrecord(styletext, r);
  s.flags |= kTextGraphicFlag;
  s.display[displayshowfill] = 0;
  s.display[displayshowpen] = 0;
  s.word54 = 0;
  if (whitepen) setpattern(s.penpattern, kWhite);
  s.data = data;
  appendgathered(s);
}

void textbegin(SInt16 size, Handle data) {
  gatherstate& g = gathering();
  g.texton = true;
  g.textchars.clear();
  g.textruns.clear();
  g.textruncount = 0;
  g.textrect = kEmptyAccumulator;
  // The justification byte is read only when the handle is real and both its size and the stated
  // size are at least 6 bytes; otherwise 0 stands for left.
  const bool usable = data != nullptr && data != reinterpret_cast<Handle>(-1) && *data != nullptr &&
                      GetHandleSize(data) > 5 && size > 5;
  g.textjust = usable ? SInt16(UInt8(**data)) : 0;
}

void textend() {
  gatherstate& g = gathering();
  // An end without a beginning closes nothing.
  if (g.texton && !isemptyaccumulator(g.textrect))
    textgraphic(g.textrect, g.textruncount, g.textruns, g.textchars, g.textjust, false);
  g.texton = false;
  g.textrect = kEmptyAccumulator;
  g.textchars.clear();
  g.textruns.clear();
  g.textruncount = 0;
}

// Polygons ---------------------------------------------------------------------------------------

void polybegin() {
  gatherstate& g = gathering();
  g.polyon = true;
  g.polymode = 0;
  // The pen comes from the lines and the fill from a region drawn before the end comment. Both
  // start switched off, so a polygon for which no region is drawn gets no fill.
  g.polyshowpen = g.polyshowfill = 0;
  g.polypoints.clear();
}

void polyend() {
  gatherstate& g = gathering();
  g.polyon = false;
  std::vector<Point> points = std::move(g.polypoints);
  g.polypoints.clear();
  // Each point takes 4 bytes after the header. A polygon without points or above the limit is
  // dropped without setting memerror, so the other objects are kept.
  const std::size_t bytes = kPolygonHeaderSize + 4 * points.size();
  if (points.empty() || bytes > kLargestPolygon) return;
  Handle h = NewHandleClear(Size(bytes));
  if (h == nullptr) {
    g.memerror = true;
    return;
  }
  MacPolygon& poly = **reinterpret_cast<PolyHandle>(h);
  poly.polySize = UInt16(bytes);
  poly.polyBBox = kEmptyAccumulator;
  for (std::size_t i = 0; i < points.size(); ++i) {
    poly.polyPoints[i] = points[i];
    // A point is added as a rectangle without extent: points (v 10, h 20) and (v 4, h 30) give top
    // 4, left 20, bottom 10, right 30.
    accumulate(&poly.polyBBox, Rect{points[i].v, points[i].h, points[i].v, points[i].h});
  }
  spot s = gatheredrecord(stylepolygon, poly.polyBBox);
  s.display[displayshowpen] = g.polyshowpen;
  s.display[displayshowfill] = g.polyshowfill;
  setpattern(s.penpattern, g.polypenpat);
  setpattern(s.fillpattern, g.polyfillpat);
  s.display[displaypenfore] = g.polypenfore;
  s.display[displaypenback] = g.polypenback;
  s.display[displayfillfore] = g.polyfillfore;
  s.display[displayfillback] = g.polyfillback;
  s.penwidth = g.polywidth;
  s.penheight = g.polyheight;
  s.word54 = g.polymode;
  s.data = h;
  appendgathered(s);
}

// Images -----------------------------------------------------------------------------------------

bool haspixels(const BitMap* bits) { return bits != nullptr && bits->baseAddr != nullptr; }

// The source's rectangle copied into 8-bit rows of the scrap's colours over the destination.
bool imagerows(const BitMap* source, const Rect& src, const Rect& dst, std::string* rows, SInt16* rowbytes) {
  UInt32 size = 0;
  calcsizewidth(8, &dst, &size, rowbytes);
  GWorldPtr world = nullptr;
  // The world has the destination as its bounds and the scrap's colours as its table, so a single
  // copy both scales the image and turns its pixels into indexes of the table that colourindex
  // uses.
  if (*rowbytes <= 0 || NewGWorld(&world, 8, &dst, reinterpret_cast<CTabHandle>(objectscrapclut()), nullptr, 0) != noErr)
    return false;
  CopyBitsUnclipped(source, GetPortBitMapForCopyBits(world), &src, &dst, srcCopy);
  PixMapHandle pm = GetGWorldPixMap(world);
  const Ptr base = GetPixBaseAddr(pm);
  const SInt32 stride = GetPixRowBytes(pm);
  const int height = dst.bottom - dst.top, width = dst.right - dst.left;
  rows->assign(size, '\0');
  // The world's rows may differ in length from those of calcsizewidth, so they are copied one by
  // one, width bytes each; what remains of a row stays 0.
  for (int y = 0; y < height; ++y) std::copy_n(base + SInt64(y) * stride, width, rows->data() + SInt64(y) * *rowbytes);
  DisposeGWorld(world);
  return true;
}

// With pastePictureData: a rectangle graphic whose picture copies the source's pixels.
void pictureobject(const BitMap* source, const Rect& src, const Rect& dst, SInt16 mode) {
  gatherstate& g = gathering();
  spot s = gatheredrecord(stylerectangle, dst);
  setpattern(s.fillpattern, kGray);
  s.word54 = mode;
  if (!New_PictInfoHandle(&s)) {
    g.memerror = true;
    return;
  }
  Rect bounds = src;
  OffsetRect(&bounds, SInt16(-src.left), SInt16(-src.top));
  GWorldPtr world = nullptr;
  CGrafPtr port = nullptr;
  GDHandle device = nullptr;
  // The gathering port has to be current again when DrawPicture goes on with the next item, hence
  // the saved world.
  GetGWorld(&port, &device);
  PicHandle picture = nullptr;
  if (NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) == noErr) {
    CopyBitsUnclipped(source, GetPortBitMapForCopyBits(world), &src, &bounds, srcCopy);
    SetGWorld(world, nullptr);
    ClipRect(&bounds);
    picture = OpenPicture(&bounds);
    const BitMap* pixels = GetPortBitMapForCopyBits(world);
    // Copying the pixels onto themselves changes nothing in the world but puts the image into the
    // open picture.
    CopyBits(pixels, pixels, &bounds, &bounds, srcCopy, nullptr);
    if (picture != nullptr) ClosePicture();
    SetGWorld(port, device);
    DisposeGWorld(world);
  }
  // If the world or the picture could not be made, the rectangle is still appended, without a
  // picture and without memerror.
  if (picture != nullptr) SetPictInfoHandle(&s, reinterpret_cast<Handle>(picture), 1);
  appendgathered(s);
}

}  // namespace

void PscrapRTgathercom(SInt16 kind, SInt16 dataSize, Handle dataHandle) {
  gatherstate& g = gathering();
  // Group comments are handled first because they keep the depth, also inside a group. Other kinds
  // met there are only recorded, and take effect when regroup gathers the group's picture.
  if (kind == kGroupBegin) return groupbegin(kind, dataSize, dataHandle);
  if (kind == kGroupEnd) return groupend(kind, dataSize, dataHandle);
  if (!passedon(kind)) return;
  if (g.groupon > 0) return StdComment(kind, dataSize, dataHandle);
  switch (kind) {
    case kBitmapBegin:
      g.bitson = true;
      g.lastcolor = g.lastmode = 0;
      g.bands.clear();
      g.bitsrect = kEmptyAccumulator;
      break;
    case kBitmapEnd: bitmapend(); break;
    case kTextBegin: textbegin(dataSize, dataHandle); break;
    case kTextEnd: textend(); break;
    case kPolyBegin: polybegin(); break;
    case kPolyEnd: polyend(); break;
    case kPolyIgnore: g.roundon = false; break;
    // While roundon is set, lines and regions add nothing to an open polygon; kPolyIgnore lets
    // them count again.
    case kPolySmooth: g.roundon = true; break;
    default: break;
  }
}

void PscrapRTgathertext(SInt16 byteCount, const void* textBuf, Point numer, Point denom) {
  GrafPtr port = CurrentPort();
  if (port->pnMode == kHiddenPenMode || byteCount <= 0 || textBuf == nullptr) return;
  gatherstate& g = gathering();
  const SInt16 kept = port->txSize;
  // Horizontal and vertical scale are averaged into one factor: numer 3, 3 and denom 2, 2 turn
  // size 12 into 3 * 12 / 2 = 18. The port itself gets that size because the measuring calls below
  // read it from there, and the old size has to be back before the next item is drawn.
  const unsigned over = unsigned(UInt16(numer.h) + UInt16(numer.v)) / 2;
  const unsigned under = unsigned(UInt16(denom.h) + UInt16(denom.v)) / 2;
  // A zero denominator keeps the size rather than dividing by it.
  if (under != 0) port->txSize = SInt16(over * unsigned(UInt16(kept)) / under);
  FontInfo info{};
  GetFontInfo(&info);
  // Leaves a pixel free on both sides and is never narrower than the font's widest character. Text
  // 40 wide at h 50 with widMax 14 gets width 42, from 49 to 91; on baseline 100 with ascent 12,
  // descent 3 and leading 1 it spans 88 to 104.
  const SInt16 width = std::max<SInt16>(SInt16(TextWidth(textBuf, 0, byteCount) + 2), info.widMax);
  const Point at = port->pnLoc;
  const Rect r{SInt16(at.v - info.ascent), SInt16(at.h - 1), SInt16(at.v + info.descent + info.leading),
               SInt16(at.h + width - 1)};
  const std::string_view chars(static_cast<const char*>(textBuf), std::size_t(byteCount));
  if (g.groupon > 0) {
    accumulate(&g.grouprect, r);
    // The port already has the scaled size, so the text is recorded at 1 to 1; passing numer and
    // denom on would scale it twice.
    const Point one{1, 1};
    StdText(byteCount, textBuf, one, one);
  } else if (g.texton) {
    // A block holds as many runs as its count can tell; any more are left out.
    if (g.textruncount < std::numeric_limits<SInt16>::max()) {
      accumulate(&g.textrect, r);
      // The run has to be made before its characters are added, as its offset is the length so
      // far: after a first run of 5 characters the second one starts at offset 5.
      g.textruns += textrun(SInt32(g.textchars.size()), info, port->txSize);
      ++g.textruncount;
      g.textchars += chars;
    }
  } else {
    textgraphic(r, 1, textrun(0, info, port->txSize), std::string(chars), 0, true);
  }
  port->txSize = kept;
}

void PscrapRTgatherbits(const BitMap* srcBits, const Rect* srcRect, const Rect* dstRect, SInt16 mode,
                        RgnHandle maskRgn) {
  if (!haspixels(srcBits) || srcRect == nullptr || dstRect == nullptr) {
    WriteToConsole("Ignored malformed PICT found on desk scrap.");
    return;
  }
  gatherstate& g = gathering();
  if (g.groupon > 0) {
    accumulate(&g.grouprect, *dstRect);
    return StdBits(srcBits, srcRect, dstRect, mode, maskRgn);
  }
  if (EmptyRect(dstRect)) return;
  g.lastmode = mode;
  g.lastcolor = 1;
  if (mainglobals.pastepicturedata) return pictureobject(srcBits, *srcRect, *dstRect, mode);
  gatheredband band{*dstRect, 0, {}};
  if (!imagerows(srcBits, *srcRect, *dstRect, &band.rows, &band.rowbytes)) {
    g.memerror = true;
    return;
  }
  if (g.bitson) {
    accumulate(&g.bitsrect, *dstRect);
    g.bands.push_back(std::move(band));
    return;
  }
  Handle rows = nullptr;
  if (PtrToHand(band.rows.data(), &rows, Size(band.rows.size())) != noErr) {
    g.memerror = true;
    return;
  }
  spot s = gatheredrecord(stylebitmap, *dstRect);
  setpattern(s.fillpattern, kGray);
  s.word54 = mode;
  s.textfont = g.lastcolor;
  s.data = rows;
  appendgathered(s);
}
