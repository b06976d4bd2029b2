// Selection knobs: their squares, drawing in exclusive-or, and the selection states of spot lists.
#include "render/knobs.h"

#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/theme/drawingstate.h"
#include "render/cardgeometry.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "shell/globals.h"

namespace {

// Paints selection knobs in exclusive-or, so one routine both shows and removes them, provided the
// spot's state and geometry are the same at both calls. drawhand reads the spot's hilite state,
// sets up the drawing state through knobpen and paints the squares of that layout. hilitespot runs
// over a list and keeps state and screen in step: it sets the state before drawing when it selects
// and clears it after drawing when it deselects.
constexpr SInt16 kObjectTools = 600;
constexpr UInt32 kLocked = 0x1000;
constexpr SInt16 kPatternXor = 10;

bool knobsshown(Handle spots, const spot& s) {
  const wind& current = mainglobals.current;
  if (current.tool < kObjectTools || mainglobals.drawinggroup) return false;
  if (current.editingbackground && spots == current.cardspots) return false;
  return (s.flags & spotflagvisible) != 0 || showinginvisibles();
}

bool polygonspot(const spot& s) { return s.type == stylepolygon || s.type == stylepolygonbutton; }

// Saves the pen, clip and theme state, sets the exclusive-or pen clipped to the interior, and puts
// everything back when it goes.
class knobpen {
 public:
  // The caller's pen, theme state and clip are read before the calls that change them. The clip
  // region already exists here, because members are initialized before the constructor body runs.
  knobpen() {
    GetPenState(&pen_);
    GetThemeDrawingState(&theme_);
    NormalizeThemeDrawingState();
    if (clip_) GetClip(clip_);
    PenNormal();
    PenMode(kPatternXor);
    Rect interior{};
    getinterior(&interior);
    ClipRect(&interior);
  }
  ~knobpen() {
    if (clip_) {
      SetClip(clip_);
      DisposeRgn(clip_);
    }
    // Passing true also disposes of the saved theme state, so it can be put back only once.
    SetThemeDrawingState(theme_, true);
    SetPenState(&pen_);
  }
  // A copy would dispose of the same region and theme state a second time.
  knobpen(const knobpen&) = delete;
  knobpen& operator=(const knobpen&) = delete;

 private:
  PenState pen_{};
  ThemeDrawingState theme_ = nullptr;
  RgnHandle clip_ = NewRgn();
};

void paintknob(const Rect& knob, bool gray) {
  Pattern pat{};
  // The gray pattern toggles only part of the knob's pixels, which sets locked spots apart from
  // the solid knobs of others.
  PenPat(gray ? GetQDGlobalsGray(&pat) : GetQDGlobalsBlack(&pat));
  PaintRect(&knob);
  PenPat(GetQDGlobalsBlack(&pat));
}

void drawcorners(const Rect& r, bool gray) {
  for (SInt16 corner = 1; corner <= 4; ++corner) paintknob(cornerknob(r, corner), gray);
}

}  // namespace

// For a rectangle with top 10, left 20, bottom 50 and right 80, corner 1 covers 7 to 12 down and
// 17 to 22 across, and corner 3 covers 48 to 53 and 78 to 83.
Rect cornerknob(const Rect& r, SInt16 corner) {
  const bool left = corner == 1 || corner == 4, top = corner == 1 || corner == 2;
  const SInt16 v = top ? SInt16(r.top - 3) : SInt16(r.bottom - 2);
  const SInt16 h = left ? SInt16(r.left - 3) : SInt16(r.right - 2);
  return Rect{v, h, SInt16(v + 5), SInt16(h + 5)};
}

Rect pointknob(Point p) { return Rect{SInt16(p.v - 2), SInt16(p.h - 2), SInt16(p.v + 3), SInt16(p.h + 3)}; }

// The span points into the spot's handle and copies nothing, so it holds only while that block
// stays in place.
std::span<const Point> polygonpoints(const spot& s) {
  if (!polygonspot(s) || s.data == nullptr || *s.data == nullptr) return {};
  const Size held = GetHandleSize(s.data);
  constexpr Size head = Size(sizeof(UInt16) + sizeof(Rect));
  if (held < head) return {};
  const auto* polygon = reinterpret_cast<const MacPolygon*>(*s.data);
  const Size claimed = polygon->polySize;
  if (claimed < head || claimed > held) return {};
  const auto* points = reinterpret_cast<const Point*>(*s.data + head);
  // The size word counts the 10 bytes of size and bounds too: a polygon of 26 bytes holds (26 -
  // 10) / 4 = 4 points.
  return {points, size_t((claimed - head) / Size(sizeof(Point)))};
}

void arcends(const spot& s, Point* start, Point* end) {
  const Rect oval = arcrect(s);
  arcpoint(&oval, startangle(s), start);
  arcpoint(&oval, SInt16(startangle(s) + arcangle(s)), end);
}

void drawknob(Point p, bool gray) {
  Rect interior{}, knob = pointknob(p), shown{};
  getinterior(&interior);
  if (SectRect(&knob, &interior, &shown)) paintknob(shown, gray);
}

void drawhand(Handle spots, SInt16 index) {
  if (spots == nullptr || index < 0 || index >= countof<spot>(spots)) return;
  // Works on a copy of the record; a change of state must therefore be written through the list.
  const spot s = recordsof<spot>(spots)[index];
  if (s.hilite == knobsnone || !knobsshown(spots, s)) return;
  const knobpen pen;
  const bool gray = (s.flags & kLocked) != 0;
  switch (s.hilite) {
    case knobscorners: drawcorners(s.rect, gray); return;
    case knobspoints:
    case knobsrotation: {
      const std::span<const Point> points = polygonpoints(s);
      if (points.empty()) {
        // Stored in the list, so that the next call toggles the same corner knobs and erases them.
        recordsof<spot>(spots)[index].hilite = knobscorners;
        drawcorners(s.rect, gray);
      } else if (s.hilite == knobsrotation) {
        drawknob(points.front(), gray);
      } else {
        for (const Point p : points) drawknob(p, gray);
      }
      return;
    }
    case knobslineends:
      drawknob(linestart(s), gray);
      drawknob(lineend(s), gray);
      return;
    case knobsarcends: {
      Point start{}, end{};
      arcends(s, &start, &end);
      drawknob(start, gray);
      drawknob(end, gray);
      return;
    }
    default: return;
  }
}

void drawact(Handle spots) {
  for (SInt16 i = 0; i < SInt16(countof<spot>(spots)); ++i) drawhand(spots, i);
}

void hilitespot(Handle spots, SInt16 mode, SInt16 draw) {
  for (SInt16 i = 0; i < SInt16(countof<spot>(spots)); ++i) {
    spot& s = recordsof<spot>(spots)[i];
    switch (mode) {
      case hiliteselectall:
        // Drawing an already selected spot again would erase its knobs.
        if (s.hilite != knobsnone) break;
        if ((s.flags & spotflagvisible) == 0 && !showinginvisibles()) break;
        s.hilite = s.type == styleline ? knobslineends : knobscorners;
        if (draw) drawhand(spots, i);
        break;
      case hilitedeselectall:
        if (s.hilite == knobsnone) break;
        // Drawn while the state still stands, since drawhand does nothing for knobsnone.
        if (draw) drawhand(spots, i);
        recordsof<spot>(spots)[i].hilite = knobsnone;
        break;
      case hiliteredraw:
        if (s.hilite != knobsnone && draw) drawhand(spots, i);
        break;
      default: return;
    }
  }
}

void unhiliteall() {
  const wind& current = mainglobals.current;
  // While the background is edited the card's spots show no knobs, and their selection states are
  // left as they are.
  if (!current.editingbackground) hilitespot(current.cardspots, hilitedeselectall, 1);
  hilitespot(current.backspots, hilitedeselectall, 1);
}
