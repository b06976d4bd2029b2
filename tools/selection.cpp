// Object selection by the pointer tool and the class tools.
#include "tools/selection.h"

#include "platform/core/draw/region.h"
#include "platform/gui/cursors.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "render/hittest.h"
#include "render/knobs.h"
#include "render/spotgeometry.h"
#include "shell/doubleclick.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "tools/clicksend.h"
#include "tools/dragoutlines.h"
#include "tools/handlehit.h"
#include "tools/objecttracking.h"
#include "tools/simulatedmouse.h"
#include "tools/toolmessages.h"

namespace {

// Turns a press in a spot list into a reshape by a knob, a selection and move of an object, or a
// marquee on the bare card. Lists are searched from the last index down, because the last object
// is the topmost. selectspot clears dropflag, and its paths test the flag after a message or a
// drag to see whether to stop. hyperdrag is the path for one class of object, without knobs or
// marquee.
constexpr SInt16 kMarqueeCursor = 1001;

// An empty list gives -1, so the downward loops do not run.
SInt16 lastindex(Handle spots) { return SInt16(countof<spot>(spots) - 1); }
bool selected(Handle spots, SInt16 i) { return recordsof<spot>(spots)[i].hilite != knobsnone; }
bool doubleclicked(Point pt) { return dclick(pt, mainglobals.theevent.when) != 0; }
bool shifted() { return (mainglobals.theevent.modifiers & shiftKey) != 0; }

void selectshown(Handle spots, SInt16 i) {
  selone(spots, i);
  drawhand(spots, i);
}

// Draws while hilite still holds the kind of knobs, which the next line overwrites; selectshown
// works the other way round and selects first.
void deselect(Handle spots, SInt16 i) {
  drawhand(spots, i);
  recordsof<spot>(spots)[i].hilite = knobsnone;
}

short cardclick() {
  PenNormal();
  return sendtocard("cardClick");
}

// A knob was hit: reshape by its kind, then the resize message.
short knobclick(Handle spots, SInt16 index, SInt16 kind, SInt16 knob, Point pt) {
  // Taken before the message goes out, so that IsValidPort can tell afterwards whether the port
  // outlived it.
  GrafPtr port = CurrentPort();
  if (const short err = sendpointerdown(false, spots, index)) return err;
  // Scripted clicks hold the simulated button: its state, not the physical one, says whether the
  // knob is still held.
  if (mainglobals.dropflag || !stilldown() || !IsValidPort(port)) return 0;
  switch (kind) {
    case knobscorners: resizecorner(spots, index, pt, knob); break;
    case knobspoints: sizepoly(spots, index, pt, knob); break;
    case knobslineends: movelineend(spots, index, pt, knob); break;
    case knobsrotation: rotspot(spots, index, pt); break;
    case knobsarcends: shapearc(spots, index, pt, knob); break;
    default: return 0;
  }
  return resizemessage(spots, index);
}

// The body of an object was hit: the shift table.
short bodyclick(Handle spots, SInt16 index, Point pt) {
  if (doubleclicked(pt)) return dclickmessage(spots, index);
  // Both are read before the selection changes; the tests after the drag need the state at the
  // press.
  const bool shift = shifted(), was = selected(spots, index);
  if (!shift && !was) {
    hilitespot(spots, hilitedeselectall, 1);
    selectshown(spots, index);
  } else if (shift && !was) {
    selectshown(spots, index);
  }
  // An object already selected has kept the whole selection until here, so a drag can move the
  // group. Only a press without movement narrows the selection to it, or with shift takes it out.
  const short moved = dragspot(spots, index, pt);
  if (moved == kMovedSelection) return dragmessage(spots, index);
  if (moved != 0) return moved;
  // dropflag ends the click here, except after a shift-click that added an object: that one still
  // sends cardClick.
  if (mainglobals.dropflag && !(shift && !was)) return 0;
  if (!shift && was) {
    hilitespot(spots, hilitedeselectall, 1);
    selectshown(spots, index);
  } else if (shift && was) {
    deselect(spots, index);
  }
  return cardclick();
}

// Touching edges do not count: in a band from 10 to 50, an object from 11 to 49 is inside and one
// from 10 to 49 is not.
bool strictlyinside(const Rect& inner, const Rect& outer) {
  return outer.top < inner.top && outer.left < inner.left && inner.bottom < outer.bottom && inner.right < outer.right;
}

short marquee(Handle spots, Point pt) {
  if (const short err = sendpointerdown(true, spots, 0)) return mainglobals.dropflag ? 0 : err;
  if (mainglobals.dropflag) return 0;
  dragpen();
  // Starts with no area, so the first FrameRect in the loop has nothing to erase, and a click
  // without movement encloses no object.
  Rect band{pt.v, pt.h, pt.v, pt.h};
  Point sample = pt;
  while (nextmove(&sample)) {
    if (!mainglobals.lockcursor) {
      if (CursHandle cross = GetCursor(kMarqueeCursor)) SetCursor(*cross);
    }
    FrameRect(&band);
    Pt2Rect(pt, sample, &band);
    FrameRect(&band);
    showandpause();
  }
  // Takes the last band off the screen before any knobs are drawn.
  FrameRect(&band);
  const bool shift = shifted();
  if (!shift) hilitespot(spots, hilitedeselectall, 1);
  for (SInt16 i = 0; i < SInt16(countof<spot>(spots)); ++i) {
    if (!strictlyinside(recordsof<spot>(spots)[i].rect, band)) continue;
    // With shift the marquee toggles: enclosed objects that were selected are dropped, the others
    // added.
    if (shift && selected(spots, i)) deselect(spots, i);
    else selectshown(spots, i);
  }
  return cardclick();
}

}  // namespace

// Tries the knobs of the whole list before any body, so a knob stays reachable where a higher
// object covers it.
short selectspot(Handle spots, Point pt) {
  mainglobals.dropflag = 0;
  for (SInt16 i = lastindex(spots); i >= 0; --i) {
    SInt16 knob = 0;
    if (const SInt16 kind = ptinhand(spots, i, pt, &knob)) return knobclick(spots, i, kind, knob, pt);
  }
  for (SInt16 i = lastindex(spots); i >= 0; --i)
    if (ptinspot(spots, i, pt)) return bodyclick(spots, i, pt);
  return marquee(spots, pt);
}

short hyperdrag(Handle spots, SInt16 filter, Point pt, SInt16* found) {
  *found = 0;
  for (SInt16 i = lastindex(spots); i >= 0; --i) {
    const spot& s = recordsof<spot>(spots)[i];
    if (filter != filterany && s.spotclass != filter) continue;
    if (!lowinspot(&s, pt)) continue;
    *found = 1;
    // Deselects nothing itself; hyperclick calls unhiliteall first.
    selectshown(spots, i);
    if (doubleclicked(pt)) return dclickmessage(spots, i);
    const short moved = dragspot(spots, i, pt);
    // A press without movement gives 0, but *found is already 1, so hyperclick stops here and
    // sends no cardClick.
    return moved == kMovedSelection ? dragmessage(spots, i) : moved;
  }
  return 0;
}
