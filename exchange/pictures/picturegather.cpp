// Gathering a picture into graphic objects: the private port, the colour table, the shapes, lines
// and regions. Comments, text and images are gathered in gathercomments.cpp.
#include "exchange/pictures/picturegather.h"

#include "exchange/clipboard/objectclipboard.h"
#include "exchange/clipboard/objectscrap.h"
#include "exchange/objectids.h"
#include "exchange/pictures/gatherstate.h"
#include "platform/core/draw/colortable.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/record.h"
#include "render/colourtables.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"
#include "system/smallroutines.h"

#include <algorithm>

namespace {

constexpr Size kClutSize = 2064;
constexpr Size kEmptyPicture = 9;
constexpr SInt16 kHiddenPenMode = 23;
constexpr UInt32 kVisibleOnly = 1;
constexpr std::size_t kLargestPolygon = 32767;

// pictospot shrinks the table to 0 bytes before it starts, so the size alone tells whether colours
// have been stored for this picture.
bool hasclut() { return objectscrapclut() != nullptr && GetHandleSize(objectscrapclut()) >= kClutSize; }

void copyclut(Handle source) {
  Handle table = objectscrapclut();
  SetHandleSize(table, kClutSize);
  if (MemError() != noErr) return;
  std::fill_n(*table, kClutSize, 0);
  BlockMoveData(*source, *table, std::min(kClutSize, GetHandleSize(source)));
}

// The bits routine of extractclut: only the first 8-bit image with a colour table counts.
void PscrapRTgrabits(const BitMap* srcBits, const Rect*, const Rect*, SInt16, RgnHandle) {
  // The flag in rowBytes tells a PixMap from a plain BitMap. Without it the cast below would read
  // pixelSize and pmTable from a record that does not have them.
  if (hasclut() || srcBits == nullptr || (srcBits->rowBytes & kPixMapFlag) == 0) return;
  const auto* map = reinterpret_cast<const PixMap*>(srcBits);
  if (map->pixelSize != 8 || map->pmTable == nullptr || ColorTableCount(map->pmTable) == 0) return;
  copyclut(reinterpret_cast<Handle>(map->pmTable));
}

void defaultclut() {
  if (hasclut()) return;
  CTabHandle table = nullptr;
  // Reached when no image supplied a table. copyclut copies the contents, so the table fetched
  // here is disposed again.
  getclut(nullptr, defclutid(), &table);
  if (table == nullptr) return;
  copyclut(reinterpret_cast<Handle>(table));
  DisposeCTable(table);
}

// The frame with an inverted side collapsed, stored back into the picture.
Rect normalisedframe(PicHandle picture) {
  Rect frame{};
  QDGetPictureBounds(picture, &frame);
  frame.left = std::min(frame.left, frame.right);
  frame.top = std::min(frame.top, frame.bottom);
  // Both callers draw into the frame returned here. As the picture holds the same frame, source
  // and destination agree and the drawing is not scaled; left 50, right 30 becomes 30 to 30.
  QDSetPictureBounds(reinterpret_cast<Handle>(picture), &frame);
  return frame;
}

bool penhidden() { return CurrentPort()->pnMode == kHiddenPenMode; }

// Inside a group the drawing is only recorded into the group's picture, its bounds noted.
bool ingroup(const Rect& bounds) {
  // When this returns true the caller has to pass the call on to the standard routine, which does
  // the actual recording.
  gatherstate& g = gathering();
  if (g.groupon <= 0) return false;
  accumulate(&g.grouprect, bounds);
  return true;
}

void setframe(spot& s) {
  GrafPtr port = CurrentPort();
  // Only pen fields are set, so a filled record can be given its frame later without losing its
  // fill or its mode.
  s.display[displayshowpen] = 1;
  const Pattern p = gatherpat(kQDGrafVerbFrame);
  std::copy(p.pat, p.pat + 8, s.penpattern.begin());
  s.display[displaypenfore] = colourindex(port->rgbFgColor, true);
  s.display[displaypenback] = colourindex(port->rgbBkColor, false);
  s.penwidth = port->pnSize.h;
  s.penheight = port->pnSize.v;
}

// A new shape record: selected, visible, with the frame or the fill attributes of the verb.
spot shaperecord(GrafVerb verb, SInt16 style, const Rect& r) {
  GrafPtr port = CurrentPort();
  // Starts from zeros, not from the object defaults as gatheredrecord does. A shape therefore has
  // either its pen or its fill switched on, and lastunframed relies on the pen flag being 0 after
  // a fill.
  spot s{};
  s.type = style;
  s.spotclass = classgraphic;
  s.hilite = 1;
  s.id = uniqueid(gathering().list, 0);
  s.flags = kVisibleOnly;
  s.rect = r;
  if (verb == kQDGrafVerbFrame) {
    setframe(s);
  } else {
    s.display[displayshowfill] = 1;
    const Pattern p = gatherpat(verb);
    std::copy(p.pat, p.pat + 8, s.fillpattern.begin());
    s.display[displayfillfore] = colourindex(port->rgbFgColor, true);
    s.display[displayfillback] = colourindex(port->rgbBkColor, false);
  }
  s.word54 = gatheredmode(verb, port->pnMode);
  return s;
}

// The last record when a frame completes its fill: same style, shape and no pen yet.
spot* lastunframed(SInt16 style, const Rect& r) {
  // A filled and framed shape arrives as two calls, which are joined into one object. Only the
  // last record is looked at, so anything appended in between keeps them apart. The result points
  // into the list and has to be used before the list grows.
  Handle list = gathering().list;
  const long n = countof<spot>(list);
  if (n == 0) return nullptr;
  spot& last = recordsof<spot>(list)[n - 1];
  if (last.type != style || last.display[displayshowpen] != 0 || !EqualRect(&last.rect, &r)) return nullptr;
  return &last;
}

// Rectangles, round rectangles and ovals; a and b are the corner sizes.
void gathereg(GrafVerb verb, const Rect& r, SInt16 a, SInt16 b, SInt16 style) {
  if (verb == kQDGrafVerbFrame)
    if (spot* last = lastunframed(style, r); last && (style != styleroundrect ||
                                                        (roundwidth(*last) == a && roundheight(*last) == b))) {
      setframe(*last);
      return;
    }
  spot s = shaperecord(verb, style, r);
  if (style == styleroundrect) {
    s.textfont = a;
    s.textsize = b;
  }
  appendgathered(s);
}

void PscrapRTgatherect(GrafVerb verb, const Rect* r) {
  if (penhidden()) return;
  if (ingroup(*r)) return StdRect(verb, r);
  gathereg(verb, *r, 0, 0, stylerectangle);
}

void PscrapRTgatheround(GrafVerb verb, const Rect* r, SInt16 ovalWidth, SInt16 ovalHeight) {
  if (penhidden()) return;
  if (ingroup(*r)) return StdRRect(verb, r, ovalWidth, ovalHeight);
  gathereg(verb, *r, ovalWidth, ovalHeight, styleroundrect);
}

void PscrapRTgatheroval(GrafVerb verb, const Rect* r) {
  if (penhidden()) return;
  if (ingroup(*r)) return StdOval(verb, r);
  gathereg(verb, *r, 0, 0, styleoval);
}

void PscrapRTgatherarc(GrafVerb verb, const Rect* r, SInt16 startAngle, SInt16 arcAngle) {
  if (penhidden()) return;
  Rect drawn{};
  // Inside a group the angles are recorded as given; they are normalised when the group's picture
  // is gathered.
  if (gathering().groupon > 0) {
    arcbounds(r, startAngle, arcAngle, &drawn);
    ingroup(drawn);
    return StdArc(verb, r, startAngle, arcAngle);
  }
  SInt16 start = startAngle, extent = arcAngle;
  // A backward arc is turned into the same arc drawn forward: start 30, extent -90 becomes start
  // -60, extent 90, and the loops below bring the start to 300.
  if (extent < 0) {
    start = SInt16(start + extent);
    extent = SInt16(-extent);
  }
  while (start < 0) start = SInt16(start + 360);
  while (start > 359) start = SInt16(start - 360);
  if (extent > 359) extent = 360;
  arcbounds(r, start, extent, &drawn);
  // The record's rectangle bounds only the drawn wedge, so equal rectangles are not enough: the
  // angles and the full oval have to match as well.
  if (verb == kQDGrafVerbFrame)
    if (spot* last = lastunframed(stylearc, drawn); last && startangle(*last) == start && arcangle(*last) == extent &&
                                                    [&] { const Rect oval = arcrect(*last); return EqualRect(&oval, r); }()) {
      setframe(*last);
      return;
    }
  spot s = shaperecord(verb, stylearc, drawn);
  s.textfont = start;
  s.textsize = extent;
  setarcrect(s, *r);
  appendgathered(s);
}

void PscrapRTgatherpoly(GrafVerb verb, PolyHandle poly) {
  if (penhidden() || poly == nullptr) return;
  const Size bytes = GetHandleSize(reinterpret_cast<Handle>(poly));
  if (bytes > Size(kLargestPolygon) || bytes < Size(kPolygonHeaderSize)) return;
  Rect box = (**poly).polyBBox;
  if (gathering().groupon > 0) {
    // The pen hangs below and to the right of the points, so a frame with pen 2, 2 moves a bottom
    // of 20 to 22.
    if (verb == kQDGrafVerbFrame) {
      box.bottom = SInt16(box.bottom + CurrentPort()->pnSize.v);
      box.right = SInt16(box.right + CurrentPort()->pnSize.h);
    }
    ingroup(box);
    return StdPoly(verb, poly);
  }
  Handle list = gathering().list;
  const long n = countof<spot>(list);
  // As with the other shapes, a frame completes the fill just before it, here only if both
  // polygons are the same byte for byte, points and bounds included.
  if (verb == kQDGrafVerbFrame && n > 0) {
    spot& last = recordsof<spot>(list)[n - 1];
    if (last.type == stylepolygon && last.display[displayshowpen] == 0 && last.data != nullptr &&
        GetHandleSize(last.data) == bytes && std::equal(*last.data, *last.data + bytes, reinterpret_cast<char*>(*poly))) {
      setframe(last);
      return;
    }
  }
  Handle copy = reinterpret_cast<Handle>(poly);
  // The record needs a polygon of its own; HandToHand replaces the handle in copy with that of a
  // duplicate.
  if (HandToHand(&copy) != noErr) {
    gathering().memerror = true;
    return;
  }
  spot s = shaperecord(verb, stylepolygon, box);
  s.data = copy;
  appendgathered(s);
}

void PscrapRTgathergn(GrafVerb verb, RgnHandle) {
  gatherstate& g = gathering();
  if (!g.polyon || g.roundon || penhidden()) return;
  GrafPtr port = CurrentPort();
  // A region never becomes an object. It only lends its pattern, colours and mode to the open
  // polygon, whose shape comes from the lines. Lines set polymode too, so whichever is drawn last
  // decides it.
  g.polyshowfill = 1;
  g.polymode = gatheredmode(verb, port->pnMode);
  g.polyfillpat = gatherpat(verb);
  g.polyfillfore = colourindex(port->rgbFgColor, true);
  g.polyfillback = colourindex(port->rgbBkColor, false);
}

void PscrapRTgatherline(Point newPt) {
  gatherstate& g = gathering();
  GrafPtr port = CurrentPort();
  const Point from = port->pnLoc;
  if (penhidden() || port->pnSize.h == 0 || port->pnSize.v == 0) return;
  // A move of 0 or 1 to the right and 0 or 1 down is too short to count as a line: from h 10 to h
  // 11 on one row is dropped, to h 12 is kept.
  if ((from.h == newPt.h || from.h == newPt.h - 1) && (from.v == newPt.v || from.v == newPt.v - 1)) return;
  if (!PtInRect(from, &g.pictrect) || !PtInRect(newPt, &g.pictrect)) return;
  Rect spanned{};
  Pt2Rect(from, newPt, &spanned);
  if (g.groupon > 0) {
    spanned.bottom = SInt16(spanned.bottom + port->pnSize.v);
    spanned.right = SInt16(spanned.right + port->pnSize.h);
    ingroup(spanned);
    return StdLine(newPt);
  }
  if (g.polyon) {
    if (g.roundon) return;
    g.polymode = port->pnMode;
    g.polypenpat = gatherpat(kQDGrafVerbFrame);
    g.polypenfore = colourindex(port->rgbFgColor, true);
    g.polypenback = colourindex(port->rgbBkColor, false);
    g.polywidth = port->pnSize.h;
    g.polyheight = port->pnSize.v;
    g.polyshowpen = 1;
    // The lines are taken to be connected, so only the first one adds its start. The three sides
    // of a triangle give four points, the last equal to the first.
    if (g.polypoints.empty()) g.polypoints.push_back(from);
    g.polypoints.push_back(newPt);
    return;
  }
  spot s = gatheredrecord(styleline, spanned);
  s.hilite = 3;
  s.word54 = port->pnMode;
  s.display[displayshowfill] = 0;
  setframe(s);
  s.word74 = newPt.v;
  s.word76 = newPt.h;
  // The start is packed with v in the upper half: v 5, h 7 gives 0x00050007. The UInt16 casts keep
  // the sign of a negative h out of the upper half.
  s.word78 = (UInt32(UInt16(from.v)) << 16) | UInt16(from.h);
  appendgathered(s);
}

constexpr CQDProcs kGatheringProcs{PscrapRTgathertext, PscrapRTgatherline, PscrapRTgatherect, PscrapRTgatheround,
                                   PscrapRTgatheroval, PscrapRTgatherarc,  PscrapRTgatherpoly, PscrapRTgathergn,
                                   PscrapRTgatherbits, PscrapRTgathercom};

// The port's procedures for one drawing, the standard ones put back afterwards.
class portprocs {
 public:
  explicit portprocs(const CQDProcs* procs) : port_(CurrentPort()) { SetPortGrafProcs(port_, procs); }
  // Puts back the standard procedures, not those set before, so two of these must not overlap on
  // one port. The port is the one remembered at construction, whichever is current now.
  ~portprocs() { SetPortGrafProcs(port_, nullptr); }
  portprocs(const portprocs&) = delete;
  portprocs& operator=(const portprocs&) = delete;

 private:
  GrafPtr port_;
};

}  // namespace

SInt16 gatheredmode(GrafVerb verb, SInt16 penmode) {
  if (verb == kQDGrafVerbInvert) return 2;
  if (verb == kQDGrafVerbErase) return 0;
  // Pattern modes 8 to 15 become the matching modes 0 to 7, so 10 becomes 2, the same xor that
  // invert gets. Modes outside the listed ranges, such as 36, become 0.
  if (penmode >= 8 && penmode <= 15) return SInt16(penmode - 8);
  if ((penmode >= 0 && penmode <= 7) || (penmode >= 32 && penmode <= 35) || (penmode >= 37 && penmode <= 39))
    return penmode;
  return 0;
}

void extractclut(PicHandle picture) {
  CQDProcs procs{};
  SetStdCProcs(&procs);
  procs.bitsProc = PscrapRTgrabits;
  // Only the images count: the shapes and text are passed over rather than worked out under a
  // hidden pen.
  procs.textProc = [](SInt16, const void*, Point, Point) {};
  procs.lineProc = [](Point) {};
  procs.rectProc = [](GrafVerb, const Rect*) {};
  procs.rRectProc = [](GrafVerb, const Rect*, SInt16, SInt16) {};
  procs.ovalProc = [](GrafVerb, const Rect*) {};
  procs.arcProc = [](GrafVerb, const Rect*, SInt16, SInt16) {};
  procs.polyProc = [](GrafVerb, PolyHandle) {};
  procs.rgnProc = [](GrafVerb, RgnHandle) {};
  const portprocs installed(&procs);
  HidePen();
  const Rect frame = normalisedframe(picture);
  DrawPicture(picture, &frame);
  ShowPen();
}

Handle getlayer(PicHandle picture) {
  gatherstate& g = gathering();
  g = gatherstate{};
  g.list = NewHandle(0);
  if (g.list == nullptr) return nullptr;
  Handle bytes = reinterpret_cast<Handle>(picture);
  if (picture == nullptr || GetHandleSize(bytes) <= kEmptyPicture) return g.list;
  const portprocs installed(&kGatheringProcs);
  HidePen();
  g.pictrect = normalisedframe(picture);
  DrawPicture(picture, &g.pictrect);
  if (g.groupic != nullptr) {  // a picture that ends inside a group
    // The unfinished group is dropped: its picture has to be closed before it can be killed, and
    // no record is made for it.
    ClosePicture();
    KillPicture(g.groupic);
    g.groupic = nullptr;
  }
  while (g.groupon > 0) {
    --g.groupon;
    ShowPen();
  }
  ShowPen();
  // Taken out before the state is reset, which clears g.list; from here on the list belongs to the
  // caller.
  Handle list = g.list;
  if (g.memerror) dumpspot(list, spotsall);
  g = gatherstate{};
  return list;
}

void regroup(Handle list) {
  const long n = countof<spot>(list);
  for (long i = 0; i < n; ++i) {
    if (recordsof<spot>(list)[i].type != stylegroup) continue;
    // The record is looked up afresh at each use, since getlayer allocates memory and the list's
    // contents may move. The picture can be killed only after its members have been gathered from
    // it.
    PicHandle picture = reinterpret_cast<PicHandle>(recordsof<spot>(list)[i].data);
    Handle members = getlayer(picture);
    if (picture != nullptr) KillPicture(picture);
    recordsof<spot>(list)[i].data = members;
    if (members != nullptr) regroup(members);
  }
}

Handle pictospot(PicHandle picture) {
  CGrafPtr saved = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&saved, &device);
  Handle table = objectscrapclut();
  // An empty table marks the colours as missing, so that those of an earlier picture are not kept.
  if (table != nullptr) SetHandleSize(table, 0);
  const Rect one{0, 0, 1, 1};
  GWorldPtr port = nullptr;
  if (NewGWorld(&port, 8, &one, nullptr, nullptr, 0) != noErr) return NewHandle(0);
  SetGWorld(port, nullptr);
  if (picture != nullptr && GetHandleSize(reinterpret_cast<Handle>(picture)) > kEmptyPicture) extractclut(picture);
  defaultclut();
  if (hasclut()) cleanclut(table, GetCTSeed());
  // The table has to be complete before this call, because colourindex and imagerows turn colours
  // into its indexes while the objects are gathered. Groups are unfolded only afterwards, as there
  // is just one gathering state.
  Handle list = getlayer(picture);
  if (list != nullptr) regroup(list);
  SetGWorld(saved, device);
  DisposeGWorld(port);
  return list;
}
