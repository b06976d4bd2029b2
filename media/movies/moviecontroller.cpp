// The movie controller's bar under a movie: a play button, a time slider and, for an editable
// movie, the selection's marks; drawn and hit by the engine itself.
#include "media/movies/moviecontroller.h"

#include <algorithm>

#include "media/movies/movietable.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/record.h"

namespace {

// Lays out, paints and hit-tests the strip directly below a movie's box. Painting and clicking
// take the bar, the button and the track from the same helpers, so a change to the layout reaches
// both. No state is kept here: play state, time and selection come from the record, and a click
// acts through startmovie, stopmovie and setmovietime.
constexpr SInt16 kButtonWidth = 16, kSliderInset = 4, kThumbWidth = 6;
constexpr RGBColor kBarColor{0xDDDD, 0xDDDD, 0xDDDD}, kInkColor{0x3333, 0x3333, 0x3333},
    kSelectionColor{0x3333, 0x6666, 0xCCCC};

Rect playbutton(const Rect& bar) { return Rect{bar.top, bar.left, bar.bottom, SInt16(bar.left + kButtonWidth)}; }

Rect slidertrack(const Rect& bar) {
  return Rect{bar.top, SInt16(bar.left + kButtonWidth + kSliderInset), bar.bottom, SInt16(bar.right - kSliderInset)};
}

// The horizontal place of a time on the track.
SInt16 placeof(const Rect& track, SInt32 time, SInt32 duration) {
  // Without a duration everything sits at the left end, which also keeps the division below from a
  // zero divisor.
  if (duration <= 0) return track.left;
  // The result is the thumb's left edge, so its width is taken off to keep the thumb inside the
  // track at the end.
  const long width = track.right - track.left - kThumbWidth;
  // On a track from 20 to 126 the width is 100, and time 300 of 600 lands at 70.
  return SInt16(track.left + std::clamp<long>(long(double(time) * width / duration), 0, width));
}

void drawplaybutton(const Rect& button, bool playing) {
  const SInt16 top = SInt16(button.top + 4), bottom = SInt16(button.bottom - 4), left = SInt16(button.left + 5);
  if (playing) {
    const Rect one{top, left, bottom, SInt16(left + 2)}, two{top, SInt16(left + 4), bottom, SInt16(left + 6)};
    PaintRect(&one);
    PaintRect(&two);
    return;
  }
  // The lines up to ClosePoly are recorded as the polygon's outline; PaintPoly then fills it, and
  // the handle is freed here.
  PolyHandle triangle = OpenPoly();
  MoveTo(left, top);
  LineTo(SInt16(left + 7), SInt16((top + bottom) / 2));
  LineTo(left, bottom);
  LineTo(left, top);
  ClosePoly();
  PaintPoly(triangle);
  KillPoly(triangle);
}

}  // namespace

Rect controllerbar(const moov& record) {
  return Rect{record.box.bottom, record.box.left, SInt16(record.box.bottom + kControllerHeight), record.box.right};
}

void drawcontroller(const moov& record) {
  const Rect bar = controllerbar(record);
  RGBColor savedfore{}, savedback{};
  GetForeColor(&savedfore);
  GetBackColor(&savedback);
  PenNormal();
  RGBForeColor(&kBarColor);
  PaintRect(&bar);
  RGBForeColor(&kInkColor);
  FrameRect(&bar);
  drawplaybutton(playbutton(bar), record.playing);
  const Rect track = slidertrack(bar);
  const SInt16 middle = SInt16((track.top + track.bottom) / 2);
  MoveTo(track.left, middle);
  LineTo(SInt16(track.right - 1), middle);
  if (record.editable && record.selectionduration > 0) {
    RGBForeColor(&kSelectionColor);
    // placeof gives a left edge, so the thumb's width is added on the right to cover the thumb's
    // full place at the selection's end.
    const Rect marked{SInt16(middle - 2), placeof(track, record.selectionstart, record.duration), SInt16(middle + 3),
                      SInt16(placeof(track, record.selectionstart + record.selectionduration, record.duration) + kThumbWidth)};
    PaintRect(&marked);
    RGBForeColor(&kInkColor);
  }
  const SInt16 thumb = placeof(track, movietime(record), record.duration);
  const Rect knob{SInt16(track.top + 3), thumb, SInt16(track.bottom - 3), SInt16(thumb + kThumbWidth)};
  PaintRect(&knob);
  RGBForeColor(&savedfore);
  RGBBackColor(&savedback);
}

bool controllerclick(moov& record, Point where) {
  const Rect bar = controllerbar(record);
  if (!record.controllervisible || !PtInRect(where, &bar)) return false;
  const Rect button = playbutton(bar);
  if (PtInRect(where, &button)) {
    if (record.playing) stopmovie(record);
    else startmovie(record);
    return true;
  }
  const Rect track = slidertrack(bar);
  // A click beside the track, or in a movie without duration, changes nothing but still counts as
  // handled.
  if (where.h >= track.left && where.h < track.right && record.duration > 0) {
    const long width = std::max(1, track.right - track.left - kThumbWidth);
    // The inverse of placeof, with half the thumb taken off so that it centres under the pointer:
    // on that same track h = 73 gives 50 / 100, half the duration.
    const double share = std::clamp(double(where.h - track.left - kThumbWidth / 2) / width, 0.0, 1.0);
    setmovietime(record, SInt32(share * record.duration));
  }
  return true;
}
