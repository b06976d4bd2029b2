// Squares, axis locks, kept proportions and scripted drag steps.
#include "tools/draggeometry.h"

#include <cstdlib>

#include "platform/core/draw/region.h"
#include "platform/gui/events.h"
#include "shell/globals.h"
#include "tools/simulatedmouse.h"

namespace {

// Every key in the mask must be down, so procon's command and shift pair fails if just one is
// held.
bool downwith(UInt16 keys) { return (mainglobals.theevent.modifiers & keys) == keys; }

// Steps one coordinate toward its target by |step| without passing it.
SInt16 toward(SInt16 from, SInt16 to, short step) {
  const int by = std::abs(int(step));
  if (from < to) return SInt16(from + by < to ? from + by : to);
  return SInt16(from - by > to ? from - by : to);
}

bool liveheld(UInt16 key) {
  if (mousesim.sender != senderreal) return downwith(key);
  return (GetCurrentKeyModifiers() & key) != 0;
}

}  // namespace

bool shiftheld() { return liveheld(shiftKey); }
bool optionheld() { return liveheld(optionKey); }

// Expects r to be the ordered span of the two points. A drag 50 right and 30 down becomes 30 by
// 30, with the side away from the anchor pulled in.
void shiftrect(Rect* r, Point anchor, Point current) {
  if (!shiftheld()) return;
  const SInt16 width = SInt16(r->right - r->left), height = SInt16(r->bottom - r->top);
  const SInt16 side = width < height ? width : height;
  if (current.h > anchor.h) r->right = SInt16(r->left + side);
  else r->left = SInt16(r->right - side);
  if (current.v > anchor.v) r->bottom = SInt16(r->top + side);
  else r->top = SInt16(r->bottom - side);
}

Rect shiftspan(Point anchor, Point current) {
  Rect r{};
  Pt2Rect(anchor, current, &r);
  shiftrect(&r, anchor, current);
  return r;
}

void shiftpoint(Point anchor, Point* pt, SInt16 force) {
  if (!force && !shiftheld()) return;
  if (std::abs(pt->v - anchor.v) < std::abs(pt->h - anchor.h)) pt->v = anchor.v;
  else pt->h = anchor.h;
}

void constrain(SInt16* direction, Point anchor, Point* pt) {
  if (!downwith(shiftKey)) return;
  const int dv = std::abs(pt->v - anchor.v), dh = std::abs(pt->h - anchor.h);
  // The caller must start *direction at lockundecided and pass the same variable through the whole
  // drag. A first move of 3 across and 1 down locks horizontal; equal offsets lock vertical.
  if (*direction == lockundecided) {
    if (dv < 2 && dh < 2) {
      *pt = anchor;
      return;
    }
    *direction = dv < dh ? lockhorizontal : lockvertical;
  }
  if (*direction == lockvertical) pt->h = anchor.h;
  else pt->v = anchor.v;
}

void procon(Point fixed, Point start, Point* pt, SInt16* direction) {
  if (!downwith(cmdKey | shiftKey)) {
    constrain(direction, start, pt);
    return;
  }
  const int w0 = std::abs(start.h - fixed.h), h0 = std::abs(start.v - fixed.v);
  // A start rectangle without width or height has no proportions and would divide by zero, so the
  // point stays as it is.
  if (w0 == 0 || h0 == 0) return;
  const int dh = pt->h - fixed.h, dv = pt->v - fixed.v;
  // The height that fits the dragged width. From 100 by 50, a drag to 80 by 60 gives 40, so the
  // point ends at 80 by 40. A drag to 80 by 20 is too short for that, so the width is cut to 40
  // instead.
  const int vprime = dh * h0 / w0;
  if (std::abs(dv) < std::abs(vprime)) {
    const int across = std::abs(w0 * dv / h0);
    pt->h = SInt16(fixed.h + (dh < 0 ? -across : across));
  } else {
    pt->v = SInt16(fixed.v + (dv < 0 ? -std::abs(vprime) : std::abs(vprime)));
  }
}

// The longer axis is stepped and the other computed afresh from the whole line, so rounding does
// not build up. Going 40 across and 10 down by 15 visits 15,3 then 30,7 then 40,10, where it
// returns 0.
short stepoint(Point from, Point to, Point* pt, short step) {
  if (from.v == to.v && from.h == to.h) return 0;
  const int spanv = to.v - from.v, spanh = to.h - from.h;
  if (std::abs(spanv) > std::abs(spanh)) {
    pt->v = toward(pt->v, to.v, step);
    pt->h = SInt16(from.h + (pt->v - from.v) * spanh / spanv);
    return pt->v != to.v;
  }
  pt->h = toward(pt->h, to.h, step);
  pt->v = SInt16(from.v + (pt->h - from.h) * spanv / spanh);
  return pt->h != to.h;
}

void limitbits(Rect* r, Point a, Point b, SInt32 limit, SInt16 signword, SInt16 colour) {
  const SInt64 factor = (colour != 0 ? 8 : 0) + (signword < 0 ? 1 : 0);
  SInt64 width = r->right - r->left, height = r->bottom - r->top;
  // Integer division takes at least one pixel off each side per round, so the loop ends. With
  // neither colour nor a negative sign word the factor is 0, and a limit of 0 or more shrinks
  // nothing.
  while ((width + 15) / 16 * 2 * height * factor > limit && width > 0 && height > 0) {
    width = width * 99 / 100;
    height = height * 99 / 100;
  }
  const bool right = a.h >= b.h, below = a.v >= b.v;
  if (right) r->left = SInt16(r->right - width);
  else r->right = SInt16(r->left + width);
  if (below) r->top = SInt16(r->bottom - height);
  else r->bottom = SInt16(r->top + height);
}
