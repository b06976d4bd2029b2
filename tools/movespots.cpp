// Moving the selected objects of a list together with the mouse.
#include "tools/objecttracking.h"

#include "platform/core/clock.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "render/cardgeometry.h"
#include "render/knobs.h"
#include "render/mapspot.h"
#include "render/redraw.h"
#include "render/spotgeometry.h"
#include "shell/doubleclick.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "tools/draggeometry.h"
#include "tools/dragoutlines.h"
#include "tools/simulatedmouse.h"
#include "tools/toolmessages.h"

namespace {

constexpr UInt32 kLocked = 0x1000;

bool samepoint(Point a, Point b) { return a.v == b.v && a.h == b.h; }

// Walks the whole list, not just the clicked object, and draws once at the end, so the objects
// change place together.
void moveselection(Handle spots, Point offset) {
  for (SInt16 i = 0; i < SInt16(countof<spot>(spots)); ++i) {
    const spot& s = recordsof<spot>(spots)[i];
    if (s.hilite == knobsnone) continue;
    // A locked object stays where it is but is still marked for redrawing.
    if ((s.flags & kLocked) != 0) {
      invalspot(spots, i);
      continue;
    }
    Rect moved = s.rect;
    OffsetRect(&moved, offset.h, offset.v);
    // Marked before and after mapspot because the record's rectangle changes in between: the first
    // call covers the old place, the second the new one.
    invalspot(spots, i);
    mapspot(spots, i, &moved, 0);
    invalspot(spots, i);
  }
  drawinval();
}

}  // namespace

short dragspot(Handle spots, SInt16 index, Point pt) {
  // The message goes out before any tracking, and a nonzero result ends the drag with nothing
  // moved.
  if (const short err = sendpointerdown(false, spots, index)) return err;
  if (mainglobals.dropflag) return 0;
  if (mainglobals.current.window) SetPort(GetWindowPort(mainglobals.current.window));
  dragpen();
  dclick(pt, TickCount());
  Point drawn = pt;
  bool outlined = false;
  while (stilldown()) {
    Point sample{};
    getmouse(&sample);
    shiftpoint(pt, &sample, 0);
    // Compared after shiftpoint has adjusted the sample, so mouse movement that it cancels redraws
    // nothing.
    if (samepoint(sample, drawn)) continue;
    // Drawing the same outline twice in exclusive-or removes it. On the first pass there is none
    // to remove, and drawing one then would leave it on the screen.
    if (outlined) dragutil(spots, pt, drawn);
    dragutil(spots, pt, sample);
    QDFlushPortBuffer(CurrentPort(), nullptr);
    drawn = sample;
    outlined = true;
  }
  if (outlined) dragutil(spots, pt, drawn);
  Rect interior{};
  getinterior(&interior);
  // Only a press that never drew an outline can count as a plain click; a drag that returns to its
  // start still reports a move, by zero.
  if (!outlined && PtInRect(drawn, &interior)) return 0;
  // The offset runs from the press to the last sample: pressed at v 10, h 20 and released at v 15,
  // h 18, each object moves 5 down and 2 left.
  moveselection(spots, Point{SInt16(drawn.v - pt.v), SInt16(drawn.h - pt.h)});
  return kMovedSelection;
}
