// Drawing the ruler strip off screen and copying it to the window in one step.
#include "fields/rulerdraw.h"

#include <array>
#include <cstdio>

#include "fields/tabhooks.h"
#include "fields/tabwidth.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/record.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/theme/drawingstate.h"
#include "platform/gui/theme/themedrawing.h"
#include "textengine/txrecord.h"

namespace {

// Composes the whole strip in the record's offscreen buffer and copies it to the window in one
// step, so that no half-drawn ruler shows. DrawRuler makes the buffer the current port, and
// compose then paints from back to front: background, group box, scale, margin marks, default tab
// marks and indicators. These steps draw into whatever port is current and use ruler-local
// coordinates. The scales are plain data in kScales, picked by the ruler's units and walked by one
// routine, drawscale.
constexpr SInt16 kDepth = 32;

struct tickrow {
  SInt16 step;
  SInt16 length;
};
struct scale {
  std::array<tickrow, 3> ticks;  // a step of 0 ends the rows
  SInt16 labelstep;
  SInt32 labelvalue;  // the number a label step adds
};
// Ordered by the unit constants, which index it: inches, centimetres, points, picas. Inches get
// ticks every 9, 18 and 36 pixels and a number every 72; picas are numbered every 48 pixels, which
// is 4 picas, giving 0, 4, 8.
constexpr std::array<scale, 4> kScales{{
    {{{{9, 2}, {18, 4}, {36, 6}}}, 72, 1},
    {{{{7, 2}, {14, 4}, {0, 0}}}, 28, 1},
    {{{{10, 2}, {50, 4}, {0, 0}}}, 100, 100},
    {{{{12, 2}, {0, 0}, {0, 0}}}, 48, 4},
}};

SInt16 state(const RulerDataRec* r) { return r->active ? kThemeStateActive : kThemeStateInactive; }

// Runs a drawing step with the ruler pen, the theme drawing state put back after it.
template <typename Step>
void withrulerpen(const RulerDataRec* r, Step step) {
  ThemeDrawingState saved = nullptr;
  GetThemeDrawingState(&saved);
  SetThemePen(r->active ? kThemeBrushPopupArrowActive : kThemeBrushPopupArrowInactive, kDepth, true);
  step();
  // Passing true also disposes of the saved state, so it must not be used again.
  if (saved) SetThemeDrawingState(saved, true);
}

void tick(SInt16 x, const Rect& t, SInt16 length) {
  // Both ends are drawn: with the track's top at 6, a length of 2 marks rows 7 and 8, and the
  // labels' 13 marks rows 7 to 19.
  MoveTo(x, SInt16(t.top + 1));
  LineTo(x, SInt16(t.top + length));
}

void label(const RulerDataRec* r, SInt16 x, const Rect& t, SInt32 number) {
  char digits[16];
  // Sixteen bytes hold the longest 32-bit number, 11 characters with its sign, and the closing
  // null, so the count is also the length drawn.
  const int n = std::snprintf(digits, sizeof digits, "%d", int(number));
  TextFont(r->label.font);
  TextSize(r->label.size);
  TextFace(r->label.face);
  FontInfo info{};
  GetFontInfo(&info);
  const SInt16 bottom = SInt16(t.top + 19);
  // The text box is placed by its bottom and the baseline found from its top. With a track top of
  // 6, ascent 9, descent 2 and leading 1, the bottom is 25, the top 13 and the baseline 22.
  const SInt16 top = SInt16(bottom - (info.ascent + info.descent + info.leading));
  MoveTo(SInt16(x + 2), SInt16(top + info.ascent));
  DrawText(digits, 0, SInt16(n));
}

void drawscale(RulerDataRec* r, ControlRef control, const scale& s) {
  Rect t{};
  GetIndicatorTrackRect(false, &t, r, control);
  // The scale's zero lies left of the track by the margin's whole points: a margin of 0x00120000
  // is 18, so counting starts 18 pixels before the track.
  const SInt16 x0 = SInt16(t.left - (r->leftmargin >> 16));
  const SInt16 x1 = r->offscreenbounds.right;
  withrulerpen(r, [&] {
    for (const tickrow& row : s.ticks) {
      // Besides ending the rows, this keeps a step of 0 from looping forever.
      if (row.step <= 0) break;
      // The counter is 32 bits wide so that stepping past the right edge can't wrap a 16-bit
      // coordinate.
      for (SInt32 x = x0; x <= x1; x += row.step) tick(SInt16(x), t, row.length);
    }
    SInt32 number = 0;
    // Position and number advance together: in points, x0, x0 + 100 and x0 + 200 are labelled 0,
    // 100 and 200.
    for (SInt32 x = x0; x <= x1; x += s.labelstep, number += s.labelvalue) {
      tick(SInt16(x), t, 13);
      label(r, SInt16(x), t, number);
    }
  });
}

void separator(SInt16 x, SInt16 top, SInt16 bottom, const RulerDataRec* r) {
  const Rect line{top, x, bottom, SInt16(x + 1)};
  DrawThemeSeparator(&line, state(r));
}

// Needs at least one corner, since the first is read without a check; the outline is closed back
// to it here.
void polygon(std::initializer_list<Point> corners) {
  PolyHandle poly = OpenPoly();
  const Point* first = corners.begin();
  MoveTo(first->h, first->v);
  for (const Point* p = first + 1; p != corners.end(); ++p) LineTo(p->h, p->v);
  LineTo(first->h, first->v);
  ClosePoly();
  if (poly == nullptr) return;
  PaintPoly(poly);
  FramePoly(poly);
  KillPoly(poly);
}

// The strip composed in the buffer, then copied to the control's bounds in the caller's port.
void compose(RulerDataRec* r, ControlRef control) {
  Rect all{};
  GetPortBounds(r->offscreen, &all);
  SetThemeBackground(kThemeBrushDialogBackground, kDepth, true);
  EraseRect(&all);
  const SInt16 height = r->offscreenbounds.bottom, width = r->offscreenbounds.right;
  withrulerpen(r, [&] {
    // The line takes the strip's last row, row 30 for a height of 31.
    MoveTo(0, SInt16(height - 1));
    LineTo(SInt16(width - 1), SInt16(height - 1));
  });
  Rect t{};
  GetIndicatorTrackRect(false, &t, r, control);
  const Rect group{t.top, 0, SInt16(t.bottom - 1), width};
  DrawThemeSecondaryGroup(&group, state(r));
  DrawRulerMatrix(r, control);
  DrawMarginMarkers(r, control);
  DrawDefaultTabMarkers(control);
  DrawIndicators(r, control);
}

}  // namespace

void DrawRuler(ControlRef control) {
  RulerDataRec* r = GetRulerDataRec(control);
  if (r == nullptr || !IsControlVisible(control) || r->offscreen == nullptr) return;
  CGrafPtr port = nullptr;
  GDHandle device = nullptr;
  // The caller's port is saved both to be restored and to serve as the target of the copy.
  GetGWorld(&port, &device);
  SetGWorld(r->offscreen, nullptr);
  compose(r, control);
  SetGWorld(port, device);
  const PixMapHandle pixels = GetGWorldPixMap(r->offscreen);
  if (!LockPixels(pixels)) {
    UpdateOffscreenRuler(r, control);
    return;
  }
  Rect bounds{};
  GetControlBounds(control, &bounds);
  // CopyBits stretches when the two rectangles differ in size, so after a resize
  // UpdateOffscreenRuler must run to bring offscreenbounds in line with the control.
  CopyBits(GetPortBitMapForCopyBits(r->offscreen), GetPortBitMapForCopyBits(port), &r->offscreenbounds, &bounds,
           srcCopy, nullptr);
  UnlockPixels(pixels);
}

void DrawRulerMatrix(RulerDataRec* r, ControlRef control) { drawscale(r, control, kScales[size_t(rulerunits(r))]); }
void DrawInchesRulerMatrix(RulerDataRec* r, ControlRef control) { drawscale(r, control, kScales[rulerinches]); }
void DrawCentimetersRulerMatrix(RulerDataRec* r, ControlRef control) {
  drawscale(r, control, kScales[rulercentimetres]);
}
void DrawPointsRulerMatrix(RulerDataRec* r, ControlRef control) { drawscale(r, control, kScales[rulerpoints]); }
void DrawPicasRulerMatrix(RulerDataRec* r, ControlRef control) { drawscale(r, control, kScales[rulerpicas]); }

void DrawMarginMarkers(RulerDataRec* r, ControlRef control) {
  if (r->rec == nullptr) return;
  LongRect dest{};
  TXGetDestRect(&dest, r->rec);
  // Text coordinates become ruler-local by adding the port's left minus the control's: with the
  // port at 0 and the control at 10, a text edge at 40 is marked at 30.
  const SInt16 shift = GetRulerToPortHOffset(control);
  const SInt16 height = r->offscreenbounds.bottom;
  const auto top = SInt16(height - 6), bottom = SInt16(height - 2);
  separator(SInt16(dest.left + shift), top, bottom, r);
  // The right edge is exclusive, so the mark goes on the last pixel inside the text.
  separator(SInt16(dest.right - 1 + shift), top, bottom, r);
}

void DrawDefaultTabMarkers(ControlRef control) {
  const RulerDataRec* r = GetRulerDataRec(control);
  if (r == nullptr || r->rec == nullptr || !TXIsTabHooks(r->rec)) return;
  SInt32 size = TXGetTabSize(r->rec);
  // The fallback also keeps the loop below moving, as a size of 0 would never reach the right
  // edge.
  if (size < 1) size = kDefaultTabWidth;
  Rect track{};
  GetTabTrackRect(false, control, &track);
  // No mark falls on either edge of the track: from 0 to 108 with a size of 36, marks stand at 36
  // and 72.
  for (SInt32 x = track.left + size; x < track.right; x += size)
    separator(SInt16(x), SInt16(track.top - 5), SInt16(track.top - 2), r);
}

void DrawIndicators(RulerDataRec* r, ControlRef control) {
  for (SInt16 kind : {rulerhanging, rulerright, rulerfirst, rulercombined}) {
    Rect e{};
    GetRulerElementRect(false, kind, &e, control);
    DrawThemeRulerIndicator(&e, kind, r->active);
  }
}

void DrawThemeRulerIndicator(const Rect* e, SInt16 kind, Boolean active) {
  ThemeDrawingState saved = nullptr;
  GetThemeDrawingState(&saved);
  SetThemePen(active ? kThemeBrushPopupArrowActive : kThemeBrushPopupArrowInactive, kDepth, true);
  // The right edge is pulled in to the last pixel covered: an 11-pixel rectangle from 20 to 31
  // gives 20 and 30, with 25 exactly between them as the tip.
  const auto left = e->left, right = SInt16(e->right - 1), top = e->top, bottom = e->bottom;
  const auto middle = SInt16(left + 5);
  switch (kind) {
    case rulerhanging:
    case rulerright:
      // Both kinds point up, and the hanging one adds a short stem below its base; the first-line
      // indicator is the same shape pointing down.
      polygon({Point{SInt16(bottom - 3), left}, Point{SInt16(bottom - 3), right}, Point{SInt16(top + 2), middle}});
      if (kind == rulerhanging) {
        MoveTo(middle, SInt16(bottom - 3));
        LineTo(middle, SInt16(bottom - 1));
      }
      break;
    case rulerfirst: polygon({Point{top, left}, Point{SInt16(bottom - 3), middle}, Point{top, right}}); break;
    case rulercombined: PaintRect(e); break;
    default: break;
  }
  if (saved) SetThemeDrawingState(saved, true);
}
