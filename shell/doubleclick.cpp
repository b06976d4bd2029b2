// Double clicks: the previous click's point, time and result.
#include "shell/doubleclick.h"

#include "platform/core/draw/region.h"
#include "platform/gui/events.h"
#include "shell/globals.h"

namespace {
constexpr SInt16 kSlop = 2;
// Starts far from ordinary screen points, so the first click of a run finds no partner.
Point previous{-32768, -32768};
}  // namespace

SInt16 dclick(Point pt, UInt32 when) {
  Rect box{pt.v, pt.h, pt.v, pt.h};
  InsetRect(&box, -kSlop, -kSlop);
  // The unsigned difference survives a wrap of the tick count: 5 after 0xFFFFFFFB gives 10.
  const SInt16 twice = PtInRect(previous, &box) && UInt32(when - mainglobals.lastclicktime) <= GetDblTime();
  previous = pt;
  mainglobals.lastclickdouble = twice;
  mainglobals.lastclicktime = when;
  return twice;
}
