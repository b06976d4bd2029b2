// Gathering a picture's drawing operations into graphic objects, walking them with the picture
// reader in picture coordinates.
#include "exchange/pictures/picturegather.h"

#include "exchange/clipboard/objectclipboard.h"
#include "exchange/clipboard/objectscrap.h"
#include "exchange/objectids.h"
#include "platform/core/draw/colortable.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/pictreader.h"
#include "render/colourtables.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "shell/windowkinds.h"
#include "store/duplicates.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"
#include "values/diagnostics.h"

#include <algorithm>

namespace {

constexpr Size kClutSize = 2064;
constexpr Size kEmptyPicture = 9;
constexpr SInt16 kHiddenPenMode = 23;
constexpr UInt32 kVisibleOnly = 1;
constexpr std::size_t kLargestPolygon = 32767;
constexpr Pattern kGray{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};

// An arc's record covers the wedge it draws.
Rect arcbox(const Rect& r, SInt16 start, SInt16 extent) {
  Rect drawn{};
  arcbounds(&r, start, extent, &drawn);
  return drawn;
}

CTabHandle scrapclut() { return reinterpret_cast<CTabHandle>(objectscrapclut()); }

bool hasclut() { return objectscrapclut() != nullptr && GetHandleSize(objectscrapclut()) >= kClutSize; }

// The table of the first 8-bit image with one becomes the scrap's table.
void extractclut(const PictEvent& e) {
  if (hasclut() || e.kind != PictEventKind::bits || e.bits == nullptr || (e.bits->rowBytes & kPixMapFlag) == 0) return;
  const auto* map = reinterpret_cast<const PixMap*>(e.bits);
  if (map->pixelSize != 8 || map->pmTable == nullptr || ColorTableCount(map->pmTable) == 0) return;
  Handle table = objectscrapclut();
  SetHandleSize(table, kClutSize);
  if (MemError() != noErr) return;
  std::fill_n(*table, kClutSize, 0);
  BlockMoveData(*reinterpret_cast<Handle>(map->pmTable), *table,
                std::min(kClutSize, GetHandleSize(reinterpret_cast<Handle>(map->pmTable))));
}

void defaultclut() {
  if (hasclut()) return;
  CTabHandle table = nullptr;
  getclut(nullptr, defclutid(), &table);
  if (table == nullptr) return;
  Handle scrap = objectscrapclut();
  SetHandleSize(scrap, kClutSize);
  if (MemError() == noErr) {
    std::fill_n(*scrap, kClutSize, 0);
    BlockMoveData(*reinterpret_cast<Handle>(table), *scrap,
                  std::min(kClutSize, GetHandleSize(reinterpret_cast<Handle>(table))));
  }
  DisposeCTable(table);
}

UInt8 colourindex(const RGBColor& c, bool fore) {
  const int index = hasclut() ? NearestColorIndex(scrapclut(), c) : (fore ? 255 : 0);
  return UInt8(index >= 256 ? (fore ? 255 : 0) : index);
}

Pattern gatherpat(GrafVerb verb, const PictState& st) {
  switch (verb) {
    case kQDGrafVerbErase: return Pattern{{0, 0, 0, 0, 0, 0, 0, 0}};
    case kQDGrafVerbInvert: return Pattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    case kQDGrafVerbFill: return st.fillPat;
    default: return st.pnPat;
  }
}

class gatherer {
 public:
  explicit gatherer(Handle list, const Rect& frame) : list_(list), frame_(frame) {}
  bool failed() const { return failed_; }

  void take(const PictState& st, const PictEvent& e) {
    if (failed_) return;
    switch (e.kind) {
      case PictEventKind::shape: shape(st, e); break;
      case PictEventKind::line: line(st, e); break;
      case PictEventKind::bits: bits(e); break;
      default: break;  // text, comments: not gathered
    }
  }

 private:
  void shape(const PictState& st, const PictEvent& e) {
    if (st.pnMode == kHiddenPenMode) return;
    switch (e.shape) {
      case PictShape::rect: gathereg(st, e.verb, e.rect, stylerectangle, 0, 0); break;
      case PictShape::rrect: gathereg(st, e.verb, e.rect, styleroundrect, st.ovSize.h, st.ovSize.v); break;
      case PictShape::oval: gathereg(st, e.verb, e.rect, styleoval, 0, 0); break;
      case PictShape::arc: arc(st, e); break;
      case PictShape::poly: polygon(st, e); break;
      default: break;  // regions belong to commented polygons, which are not followed
    }
  }

  // A polygon record keeps its own copy of the polygon: a frame completes the fill of the same
  // points.
  void polygon(const PictState& st, const PictEvent& e) {
    if (e.points == nullptr || e.points->empty()) return;
    const std::size_t bytes = kPolygonHeaderSize + 4 * e.points->size();
    if (bytes > kLargestPolygon) return;
    Handle h = NewHandleClear(Size(bytes));
    if (h == nullptr) {
      failed_ = true;
      return;
    }
    MacPolygon& poly = **reinterpret_cast<PolyHandle>(h);
    poly.polySize = UInt16(bytes);
    poly.polyBBox = Rect{32767, 32767, -32768, -32768};
    for (std::size_t i = 0; i < e.points->size(); ++i) {
      const Point p = (*e.points)[i];
      poly.polyPoints[i] = p;
      poly.polyBBox = Rect{std::min(poly.polyBBox.top, p.v), std::min(poly.polyBBox.left, p.h),
                           std::max(poly.polyBBox.bottom, p.v), std::max(poly.polyBBox.right, p.h)};
    }
    const long n = countof<spot>(list_);
    if (e.verb == kQDGrafVerbFrame && n > 0) {
      spot& last = recordsof<spot>(list_)[n - 1];
      if (last.type == stylepolygon && last.display[displayshowpen] == 0 && last.data != nullptr &&
          GetHandleSize(last.data) == Size(bytes) && std::equal(*h, *h + bytes, *last.data)) {
        setframe(last, st);
        DisposeHandle(h);
        return;
      }
    }
    spot s = shaperecord(st, e.verb, stylepolygon, poly.polyBBox);
    s.data = h;
    append(s);
  }

  void arc(const PictState& st, const PictEvent& e) {
    SInt16 start = e.startAngle, extent = e.arcAngle;
    if (extent < 0) {
      start = SInt16(start + extent);
      extent = SInt16(-extent);
    }
    while (start < 0) start = SInt16(start + 360);
    while (start > 359) start = SInt16(start - 360);
    if (extent > 359) extent = 360;
    gathereg(st, e.verb, e.rect, stylearc, start, extent);
  }

  void setframe(spot& s, const PictState& st) {
    s.display[displayshowpen] = 1;
    const Pattern p = gatherpat(kQDGrafVerbFrame, st);
    std::copy(p.pat, p.pat + 8, s.penpattern.begin());
    s.display[displaypenfore] = colourindex(st.fgColor, true);
    s.display[displaypenback] = colourindex(st.bkColor, false);
    s.penwidth = st.pnSize.h;
    s.penheight = st.pnSize.v;
  }

  // The last record when the frame completes its fill: same style, shape and no pen yet.
  spot* mergeable(SInt16 style, const Rect& r, SInt16 a, SInt16 b) {
    const long n = countof<spot>(list_);
    if (n == 0) return nullptr;
    spot& last = recordsof<spot>(list_)[n - 1];
    if (last.type != style || last.display[displayshowpen] != 0 || !EqualRect(&last.rect, &r)) return nullptr;
    if (style == styleroundrect && (roundwidth(last) != a || roundheight(last) != b)) return nullptr;
    if (style == stylearc && (startangle(last) != a || arcangle(last) != b)) return nullptr;
    return &last;
  }

  // A new shape record: selected, visible, with the frame or the fill attributes of the verb.
  spot shaperecord(const PictState& st, GrafVerb verb, SInt16 style, const Rect& r) {
    spot s{};
    s.type = style;
    s.spotclass = classgraphic;
    s.hilite = 1;
    s.id = uniqueid(list_, 0);
    s.flags = kVisibleOnly;
    s.rect = r;
    if (verb == kQDGrafVerbFrame) {
      setframe(s, st);
    } else {
      s.display[displayshowfill] = 1;
      const Pattern p = gatherpat(verb, st);
      std::copy(p.pat, p.pat + 8, s.fillpattern.begin());
      s.display[displayfillfore] = colourindex(st.fgColor, true);
      s.display[displayfillback] = colourindex(st.bkColor, false);
    }
    s.word54 = gatheredmode(verb, st.pnMode);
    return s;
  }

  void gathereg(const PictState& st, GrafVerb verb, const Rect& r, SInt16 style, SInt16 a, SInt16 b) {
    if (verb == kQDGrafVerbFrame)
      if (spot* last = mergeable(style, style == stylearc ? arcbox(r, a, b) : r, a, b)) {
        setframe(*last, st);
        return;
      }
    spot s = shaperecord(st, verb, style, style == stylearc ? arcbox(r, a, b) : r);
    if (style == styleroundrect || style == stylearc) {
      s.textfont = a;
      s.textsize = b;
    }
    if (style == stylearc) setarcrect(s, r);
    append(s);
  }

  void line(const PictState& st, const PictEvent& e) {
    if (st.pnMode == kHiddenPenMode || st.pnSize.h == 0 || st.pnSize.v == 0) return;
    const Point from = e.from, to = e.to;
    if ((from.h == to.h || from.h == to.h - 1) && (from.v == to.v || from.v == to.v - 1)) return;
    if (!PtInRect(from, &frame_) || !PtInRect(to, &frame_)) return;
    spot s{};
    defaultspot(s);
    s.type = styleline;
    s.spotclass = classgraphic;
    s.hilite = 3;
    s.id = uniqueid(list_, 0);
    Pt2Rect(from, to, &s.rect);
    s.word54 = st.pnMode;
    s.display[displayshowfill] = 0;
    setframe(s, st);
    s.word74 = to.v;
    s.word76 = to.h;
    s.word78 = (UInt32(UInt16(from.v)) << 16) | UInt16(from.h);
    append(s);
  }

  // An image as an 8-bit bitmap graphic of the scrap's colours over its destination.
  void bits(const PictEvent& e) {
    if (e.bits == nullptr || e.bits->baseAddr == nullptr) {
      WriteToConsole("Ignored malformed PICT found on desk scrap.");
      return;
    }
    const Rect dst = e.dstRect;
    if (EmptyRect(&dst)) return;
    UInt32 size = 0;
    SInt16 rowbytes = 0;
    calcsizewidth(8, &dst, &size, &rowbytes);
    GWorldPtr world = nullptr;
    if (rowbytes <= 0 || NewGWorld(&world, 8, &dst, scrapclut(), nullptr, 0) != noErr) {
      failed_ = true;
      return;
    }
    CopyBitsUnclipped(e.bits, GetPortBitMapForCopyBits(world), &e.srcRect, &dst, srcCopy);
    PixMapHandle pm = GetGWorldPixMap(world);
    Handle rows = NewHandleClear(Size(size));
    if (rows != nullptr) {
      const Ptr base = GetPixBaseAddr(pm);
      const SInt32 stride = GetPixRowBytes(pm);
      const int height = dst.bottom - dst.top, width = dst.right - dst.left;
      for (int y = 0; y < height; ++y) BlockMoveData(base + y * stride, *rows + y * rowbytes, width);
    }
    DisposeGWorld(world);
    if (rows == nullptr) {
      failed_ = true;
      return;
    }
    spot s{};
    defaultspot(s);
    s.type = stylebitmap;
    s.spotclass = classgraphic;
    s.id = uniqueid(list_, 0);
    s.rect = dst;
    std::copy(kGray.pat, kGray.pat + 8, s.fillpattern.begin());
    s.word54 = e.mode;
    s.textfont = 1;  // colour
    s.data = rows;
    append(s);
  }

  void append(spot& s) {
    if (PtrAndHand(&s, list_, sizeof(spot)) != noErr) {
      DisposeHandle(s.data);
      failed_ = true;
    }
  }

  Handle list_;
  Rect frame_;
  bool failed_ = false;
};

}  // namespace

SInt16 gatheredmode(GrafVerb verb, SInt16 penmode) {
  if (verb == kQDGrafVerbInvert) return 2;
  if (verb == kQDGrafVerbErase) return 0;
  if (penmode >= 8 && penmode <= 15) return SInt16(penmode - 8);
  if ((penmode >= 0 && penmode <= 7) || (penmode >= 32 && penmode <= 35) || (penmode >= 37 && penmode <= 39))
    return penmode;
  return 0;
}

Handle pictospot(PicHandle picture) {
  Handle list = NewHandle(0);
  if (list == nullptr || picture == nullptr) return list;
  Handle bytes = reinterpret_cast<Handle>(picture);
  const Size size = GetHandleSize(bytes);
  Handle table = objectscrapclut();
  if (table != nullptr) SetHandleSize(table, 0);
  if (size <= kEmptyPicture) return list;
  const auto* data = reinterpret_cast<const UInt8*>(*bytes);
  ReadPicture(data, size, [](const PictState&, const PictEvent& e) { extractclut(e); });
  defaultclut();
  if (table != nullptr && GetHandleSize(table) >= kClutSize) cleanclut(table, GetCTSeed());
  Rect frame{};
  QDGetPictureBounds(picture, &frame);
  frame.left = std::min(frame.left, frame.right);
  frame.top = std::min(frame.top, frame.bottom);
  gatherer g(list, frame);
  ReadPicture(data, size, [&g](const PictState& st, const PictEvent& e) { g.take(st, e); });
  if (g.failed()) dumpspot(list, spotsall);
  return list;
}
