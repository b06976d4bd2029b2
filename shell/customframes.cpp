// Custom window frames from the background's frame graphics, and the metal grip.
#include "shell/customframes.h"

#include "platform/core/draw/pixmap.h"
#include "platform/core/draw/region.h"
#include "platform/core/pstring.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/record.h"
#include "platform/gui/draw/shapes.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "render/erasing.h"
#include "render/hittest.h"
#include "render/renderers/spotpolygon.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "shell/windowframeroutes.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/objectrecords.h"
#include "values/textcompare.h"

#include <array>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

// Builds window frame regions from named background graphics and answers the window-definition
// messages with them. cook walks a spot list and combines the shapes that shapeof gives, and
// shapeof calls cook again for groups. namedregion moves the result from card to global
// coordinates and clips it to the content bounds, for the region and hit-test answers. PtInGrc and
// lowtoggle look up the named graphics directly. Separately, myDrawMetalGrow paints the grip in a
// window's corner and cuts it out of later drawing.
constexpr std::string_view kStructure = "structureRgn", kKnockout = "knockoutRgn", kClose = "closeRgn",
                           kDrag = "dragRgn";

bool framestyle(SInt16 style) {
  switch (style) {
    case stylerectangle:
    case styleroundrect:
    case styleoval:
    case stylepolygon:
    case stylebitmap:
    case stylegroup:
      return true;
    default:
      return false;
  }
}

std::string_view spotname(const spot& s) {
  if (s.name == nullptr || *s.name == nullptr) return {};
  // The view borrows the handle's bytes, so it must not outlive the spot's name.
  return std::string_view(*s.name, size_t(GetHandleSize(s.name)));
}

bool samename(std::string_view a, std::string_view b) {
  // equalchars gets a single length, so the sizes have to agree before it runs.
  return a.size() == b.size() && equalchars(a.data(), b.data(), long(a.size())) != 0;
}

bool isframegraphic(const spot& s) { return s.spotclass == classgraphic && framestyle(s.type); }

// A bitmap graphic's mask: every pixel that is not white. Bits the handle does not hold give
// nothing.
RegionData bitmaparea(const spot& s) {
  const int width = s.rect.right - s.rect.left, height = s.rect.bottom - s.rect.top;
  if (width <= 0 || height <= 0 || s.data == nullptr || *s.data == nullptr) return {};
  // For a bitmap the round width serves as a depth switch: nonzero means one byte per pixel, 0 one
  // bit.
  const int depth = roundwidth(s) != 0 ? 8 : 1;
  const int rowbytes = PixelRowBytes(depth, width);
  if (GetHandleSize(s.data) < Size(rowbytes) * height) return {};
  const auto* bits = reinterpret_cast<const UInt8*>(*s.data);
  RegionData area;
  for (int v = 0; v < height; ++v) {
    const UInt8* row = bits + long(v) * rowbytes;
    RegionBand band{s.rect.top + v, s.rect.top + v + 1, {}};
    bool inside = false;
    // Runs one step past the last pixel; that step counts as outside and closes a run touching the
    // right edge. With left 10 and width 8, the one-bit row 0x3C has pixels 2 to 5 set and gives
    // xs 12 and 16.
    for (int h = 0; h <= width; ++h) {
      // In one-bit rows the leftmost pixel is the high bit: pixel 10 is bit 5 of byte 1.
      const bool shape = h < width && (depth == 1 ? (row[h >> 3] >> (7 - (h & 7)) & 1) != 0 : row[h] != 0);
      if (shape != inside) band.xs.push_back(s.rect.left + h);
      inside = shape;
    }
    // A blank row adds no band, and the gap it leaves keeps the next row from joining the band
    // above.
    if (band.xs.empty()) continue;
    // Rows come top to bottom: a row like the one above lengthens its band.
    if (!area.empty() && area.back().bottom == band.top && area.back().xs == band.xs)
      area.back().bottom = band.bottom;
    else
      area.push_back(std::move(band));
  }
  return area;
}

// Declared early because shapeof and cook call each other.
RegionData cook(std::string_view name, Handle spots, bool nested, int depth);

// The spot's shape in card coordinates.
RegionData shapeof(const spot& s, std::string_view name, int depth) {
  switch (s.type) {
    case stylerectangle: return RectArea(s.rect);
    case styleroundrect: return RoundRectArea(s.rect, roundwidth(s), roundheight(s));
    case styleoval: return OvalArea(s.rect);
    case stylepolygon:
      // Within the graphic's rectangle, as it is drawn: points from the project may lie anywhere.
      if (const PolyHandle poly = spotpolygon(s))
        return CombineRegionData(PolygonArea((**poly).polyPoints, PolygonPointCount(poly)), RectArea(s.rect),
                                 RegionOp::intersect);
      return {};
    case stylebitmap: return bitmaparea(s);
    // The depth limit ends the recursion for deeply nested groups. Members are cooked as nested,
    // which lets unnamed ones count.
    case stylegroup: return depth < kFrameGroupDepth ? cook(name, s.data, true, depth + 1) : RegionData{};
    default: return {};
  }
}

RegionData cook(std::string_view name, Handle spots, bool nested, int depth) {
  RegionData out;
  if (spots == nullptr || *spots == nullptr) return out;
  const bool structure = samename(name, kStructure);
  for (long i = 0; i < countof<spot>(spots); ++i) {
    const spot& s = recordsof<spot>(spots)[i];
    if (!isframegraphic(s)) continue;
    const std::string_view own = spotname(s);
    bool takes = false, hole = false;
    if (own.empty()) {
      // An unnamed graphic counts only as a member of a group that was itself taken.
      takes = nested;
    } else if (structure) {
      hole = samename(own, kKnockout);
      // Inside a group taken for the structure, members count whatever their name; for the other
      // regions a named member must still match.
      takes = nested || hole || samename(own, kStructure);
    } else {
      takes = samename(own, name);
    }
    if (!takes) continue;
    const RegionData shape = shapeof(s, name, depth);
    // List order matters: a knockout removes only what earlier graphics have added, and a later
    // structure graphic can fill the hole again.
    if (!shape.empty()) out = CombineRegionData(out, shape, hole ? RegionOp::subtract : RegionOp::unite);
  }
  return out;
}

// The frame graphics of a window: its entry's background list, or while it is being created the
// current window's; none otherwise.
Handle framespots(WindowRef window) {
  wind entry{};
  if (getwind(window, &entry)) return entry.backspots;
  const wind& current = mainglobals.current;
  return current.window == window || current.window == nullptr ? current.backspots : nullptr;
}

Rect portbounds(WindowRef window) {
  Rect r{};
  GetWindowPortBounds(window, &r);
  return r;
}

// Card (port) coordinates to global ones: the port's top-left stands at the content's.
RegionData toglobal(const RegionData& area, WindowRef window) {
  Rect content{};
  GetWindowBounds(window, kWindowContentRgn, &content);
  const Rect port = portbounds(window);
  // With the content's left at 100 and the port's left at 30, the shift is 70, so card h 50
  // becomes global h 120.
  return OffsetRegionData(area, content.left - port.left, content.top - port.top);
}

Rect globalbounds(WindowRef window) {
  Rect content{};
  GetWindowBounds(window, kWindowContentRgn, &content);
  return content;
}

RegionData namedregion(std::string_view name, WindowRef window) {
  const RegionData area = cook(name, framespots(window), false, 0);
  // Without structure graphics the window keeps its full content rectangle. A missing close or
  // drag graphic leaves that region empty.
  if (samename(name, kStructure) && area.empty()) return RegionOfRect(globalbounds(window));
  return CombineRegionData(toglobal(area, window), RegionOfRect(globalbounds(window)), RegionOp::intersect);
}

bool instructure(Point where, WindowRef window) {
  const RegionData area = namedregion(kStructure, window);
  for (const RegionBand& band : area) {
    if (where.v < band.top || where.v >= band.bottom) continue;
    // The xs come in pairs, left edge included and right edge excluded: the pair 12, 16 covers 12
    // to 15.
    for (size_t i = 0; i + 1 < band.xs.size(); i += 2)
      if (where.h >= band.xs[i] && where.h < band.xs[i + 1]) return true;
  }
  return false;
}

SInt32 regionanswer(WindowRef window, GetWindowRegionRec* asked) {
  RegionData area;
  switch (asked->regionCode) {
    // These codes are valid but have no area here: the answer is an empty region and noErr, not an
    // error.
    case 0: case 1: case 3: case 6: case 7: case kWindowUpdateRgn: break;
    case 2: area = namedregion(kClose, window); break;
    case 5: area = namedregion(kDrag, window); break;
    // Structure and content share one shape, so the frame adds no border outside the content.
    case kWindowStructureRgn:
    case kWindowContentRgn: area = namedregion(kStructure, window); break;
    default: return errWindowRegionCodeInvalid;
  }
  // A failed write must not leave the caller's region with its old contents.
  if (!WriteRegionData(asked->winRgn, area)) SetEmptyRgn(asked->winRgn);
  return noErr;
}

SInt32 hittest(WindowRef window, Point where) {
  // Points in a knocked-out hole count as outside the window.
  if (!instructure(where, window)) return wNoHit;
  // In an inactive window the close graphic is not tested, and the point falls to drag or content.
  // The names view string literals, so data() ends in the zero that a C string needs.
  if (IsWindowHilited(window) && PtInGrc(where, window, kClose.data())) return wInGoAway;
  if (PtInGrc(where, window, kDrag.data())) return wInDrag;
  return wInContent;
}

// The grip's greys from the innermost line to the outermost.
constexpr std::array<UInt8, 15> kGripGreys{49, 236, 210, 174, 48, 236, 210, 165, 48, 236, 211, 174, 49, 236, 213};

}  // namespace

SInt32 widget(SInt16, WindowRef window, SInt16 message, std::intptr_t parameter) {
  if (!IsValidWindowPtr(window)) return 0;
  switch (message) {
    case kWindowMsgDraw:
      // Drawing here means only inverting the close graphic; the frame's own graphics are not
      // painted by this message.
      if (IsWindowVisible(window) && parameter == wInGoAway) lowtoggle(framespots(window), window, kClose.data());
      return 0;
    case kWindowMsgHitTest: return hittest(window, UnpackedPoint(parameter));
    case kWindowMsgGetFeatures:
      *reinterpret_cast<UInt32*>(parameter) = kWindowDefSupportsColorGrafPort | kWindowCanGetWindowRegion | kWindowCanZoom;
      return 1;
    case kWindowMsgGetRegion: return regionanswer(window, reinterpret_cast<GetWindowRegionRec*>(parameter));
    default: return 0;
  }
}

void CookRegions(ConstStr255Param name, Handle spots, WindowRef, RgnHandle out, short nested) {
  const RegionData area = cook(PascalView(name), spots, nested != 0, 0);
  if (!WriteRegionData(out, area)) SetEmptyRgn(out);
}

bool PtInGrc(Point where, WindowRef window, const char* name) {
  wind entry{};
  // Unlike framespots, this does not fall back on the current window: a window without a list
  // entry has no hits.
  if (!getwind(window, &entry) || entry.backspots == nullptr || countof<spot>(entry.backspots) == 0) return false;
  const Rect content = globalbounds(window), port = portbounds(window);
  // The reverse of toglobal: with the content's left at 100 and the port's left at 30, global h
  // 120 is local h 50.
  const Point local{SInt16(where.v - content.top + port.top), SInt16(where.h - content.left + port.left)};
  for (SInt16 i = 0; i < countof<spot>(entry.backspots); ++i) {
    const spot& s = recordsof<spot>(entry.backspots)[i];
    if (isframegraphic(s) && samename(spotname(s), name) && ptinspot(entry.backspots, i, local)) return true;
  }
  return false;
}

// Works by inversion, so a second call with the same spots restores the pixels.
void lowtoggle(Handle spots, WindowRef window, const char* name) {
  if (spots == nullptr || *spots == nullptr) return;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(GetWindowPort(window));
  for (long i = 0; i < countof<spot>(spots); ++i) {
    const spot& s = recordsof<spot>(spots)[i];
    // A group's members are drawn in their own right; the group itself is not toggled again.
    if (!isframegraphic(s) || s.type == stylegroup || !samename(spotname(s), name)) continue;
    RgnHandle shape = NewRgn();
    // The shape is already in port coordinates and needs no offset. Groups were skipped above, so
    // the depth passed allows no further descent.
    if (shape != nullptr && WriteRegionData(shape, shapeof(s, name, kFrameGroupDepth))) InvertRgn(shape);
    if (shape != nullptr) DisposeRgn(shape);
  }
  SetPort(saved);
}

SInt16 IsMetalWindow(WindowRef window) {
  WindowAttributes attributes = 0;
  return window != nullptr && IsValidWindowPtr(window) && GetWindowAttributes(window, &attributes) == noErr &&
                 (attributes & kWindowMetalAttribute) != 0
             ? 1
             : 0;
}

void myDrawMetalGrow(WindowRef window) {
  if (window == nullptr || !IsValidWindowPtr(window) || GetWindowPort(window) == nullptr) return;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  GrafPtr port = GetWindowPort(window);
  SetPort(port);
  PenState pen{};
  GetPenState(&pen);
  RGBColor fore{};
  GetForeColor(&fore);
  const Rect bounds = portbounds(window);
  const SInt16 r = bounds.right, b = bounds.bottom;
  // Points are given as v, h. For bottom 300 and right 400 they are (302, 378), (278, 402) and
  // (302, 402), a triangle reaching 2 past the corner.
  const Point corner[3] = {{SInt16(b + 2), SInt16(r - 22)}, {SInt16(b - 22), SInt16(r + 2)}, {SInt16(b + 2), SInt16(r + 2)}};
  RgnHandle triangle = NewRgn(), clip = NewRgn(), visible = NewRgn();
  if (triangle == nullptr || clip == nullptr || visible == nullptr) {
    // All three regions are needed, so whichever were made are freed and the port is put back
    // before leaving.
    for (RgnHandle h : {triangle, clip, visible})
      if (h != nullptr) DisposeRgn(h);
    SetPort(saved);
    return;
  }
  WriteRegionData(triangle, PolygonArea(corner, 3));
  // Clip and visible region are copied before the triangle becomes the clip; the copies are cut
  // down and put back at the end.
  GetClip(clip);
  GetPortVisibleRegion(port, visible);
  myMetalEraseRgn(triangle, window);
  SetClip(triangle);
  PenNormal();
  for (int k = 0; k < int(kGripGreys.size()); ++k) {
    // The grey byte fills both halves of the 16-bit channel: 49 becomes 0x3131.
    const UInt16 grey = UInt16(kGripGreys[size_t(k)] << 8 | kGripGreys[size_t(k)]);
    const RGBColor colour{grey, grey, grey};
    RGBForeColor(&colour);
    // For right 400 and bottom 300 the first line runs from (398, 284) to (384, 298), written h,
    // v; each next one is shorter, and the last is the single point (398, 298).
    MoveTo(SInt16(r - 2), SInt16(b - 16 + k));
    LineTo(SInt16(r - 16 + k), SInt16(b - 2));
  }
  // Card drawing afterwards leaves the grip alone.
  RgnHandle rest = NewRgn();
  // If this region cannot be made, the saved clip and visible region go back whole and the grip is
  // not kept out of later drawing.
  if (rest != nullptr) {
    RectRgn(rest, &bounds);
    DiffRgn(rest, triangle, rest);
    SectRgn(clip, rest, clip);
    // The visible region is cut as well because drawing code can replace the clip with its own.
    SectRgn(visible, rest, visible);
    DisposeRgn(rest);
  }
  SetClip(clip);
  SetPortVisibleRegion(port, visible);
  SetPenState(&pen);
  RGBForeColor(&fore);
  for (RgnHandle h : {triangle, clip, visible}) DisposeRgn(h);
  SetPort(saved);
}

void installwindowframehooks() { windowframehooks.myDrawMetalGrow = myDrawMetalGrow; }
