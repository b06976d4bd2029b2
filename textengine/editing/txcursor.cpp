// Cursor choice over text records and hovering over their objects.
#include "textengine/editing/txcursor.h"

#include "platform/core/clock.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/cursors.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txselection.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/objects/objectaccess.h"
#include "textengine/objects/objectgeometry.h"
#include "textengine/txgeometry.h"
#include "textengine/txmemory.h"

namespace {

// Chooses the cursor for a mouse position and works out the region in which that choice stays
// valid. The object under the mouse is looked up first, and the object hovered before is told of
// the leave ahead of any enter. The region then starts as the visible part of the view and shrinks
// to an object's frame, to the highlighted selection or to the plain text around them. The
// record's hoverObject carries the state from one call to the next. Frames and highlight are found
// in the port's local coordinates and shifted to global ones.
constexpr SInt16 kHoverEnter = 0, kHoverInside = 1, kHoverLeave = 2;

bool frameRect(TXObjectHandle object, Point globalOffset, Rect* r) {
  LongRect frame{};
  if (TXGetObjectFrame(object, &frame) != noErr) return false;
  TXLongRectToRect(&frame, r);
  OffsetRect(r, globalOffset.h, globalOffset.v);
  return true;
}

// The object under a local point, when the point lies inside its frame.
TXObjectHandle objectUnder(Point local, TXHandle rec) {
  const LongPoint p{local.v, local.h};
  SInt8 edge = 0;
  SInt32 offset = TXGetOffset(&p, &edge, rec);
  // An edge of 0 makes the character before the offset the candidate. At offset 0 that gives -1,
  // which is refused below.
  if (edge == 0) --offset;
  TXObjectHandle object = nullptr;
  if (offset < 0 || TXGetObjectAtOffset(offset, &object, rec) != noErr) return nullptr;
  Rect frame;
  // An offset alone does not prove a hit, so the point is also tested against the frame.
  return frameRect(object, Point{0, 0}, &frame) && PtInRect(local, &frame) ? object : nullptr;
}

}  // namespace

void _TXSubtractObjectRgns(RgnHandle region, Point globalOffset, TXHandle rec) {
  RgnHandle frame = NewRgn();
  if (!frame) return;
  Rect view;
  TXLongRectToRect(&(*rec)->viewRect, &view);
  TXObjectHandle object = nullptr;
  // The search starts at -1 so that an object at offset 0 is found; a negative result ends it.
  for (SInt32 offset = TXFindNextObject(-1, &object, rec); offset >= 0;
       offset = TXFindNextObject(offset, &object, rec)) {
    Rect r, visible;
    // The view is in local coordinates, so visibility is tested before the frame is shifted.
    if (!frameRect(object, Point{0, 0}, &r) || !SectRect(&r, &view, &visible)) continue;
    OffsetRect(&r, globalOffset.h, globalOffset.v);
    RectRgn(frame, &r);
    DiffRgn(region, frame, region);
  }
  DisposeRgn(frame);
}

Boolean TXAdjustCursor(Point mouse, RgnHandle mouseRegion, TXHandle rec) {
  GrafPtr savedPort = nullptr;
  GetPort(&savedPort);
  if ((*rec)->port) SetPort((*rec)->port);
  Point local = mouse;
  GlobalToLocal(&local);
  Point globalOffset{0, 0};
  // The image of (0, 0) is the distance from local to global; it depends on the port set above.
  LocalToGlobal(&globalOffset);

  TXObjectHandle object = objectUnder(local, rec);
  bool cursorSet = false;
  if (object != (*rec)->hoverObject && (*rec)->hoverObject)
    _TXHoverObject(kHoverLeave, mouse, nullptr, (*rec)->hoverObject);
  Rect objectFrame{};
  if (object && frameRect(object, globalOffset, &objectFrame)) {
    if (RgnHandle frame = NewRgn()) {
      RectRgn(frame, &objectFrame);
      // The result tells whether the object chose a cursor itself; if so, none is set below.
      cursorSet = _TXHoverObject(object == (*rec)->hoverObject ? kHoverInside : kHoverEnter, mouse, frame, object);
      DisposeRgn(frame);
    }
  }
  (*rec)->hoverObject = object;

  RgnHandle region = NewRgn();
  if (!region) {
    SetPort(savedPort);
    return false;
  }
  GetPortVisibleRegion(CurrentPort(), region);
  SectRgn(region, (*rec)->viewRgn, region);
  OffsetRgn(region, globalOffset.h, globalOffset.v);
  if (!PtInRgn(mouse, region)) {
    // Outside the text, the caller's region loses the text area, so it ends where the mouse would
    // enter it.
    if (mouseRegion) DiffRgn(mouseRegion, region, mouseRegion);
    DisposeRgn(region);
    SetPort(savedPort);
    return false;
  }
  if (object) RectRgn(region, &objectFrame);
  bool arrow = false;
  if (((*rec)->features & (1u << featureDragAndDrop)) && (*rec)->selStart < (*rec)->selEnd) {
    if (RgnHandle hilite = TXGetHiliteRgn(-1, -1, rec)) {
      OffsetRgn(hilite, globalOffset.h, globalOffset.v);
      // Until the double-click time has passed since clickTime, the I-beam stays over the
      // selection, unless clickEdge is 2.
      const bool timedOut = TickCount() - (*rec)->clickTime >= GetDblTime() || (*rec)->clickEdge == 2;
      if (PtInRgn(mouse, hilite) && timedOut) {
        arrow = true;
        if (!object) CopyRgn(hilite, region);
      } else if (!object) {
        // Cuts the highlight out of the I-beam's region. If the mouse is inside it but too early
        // for the arrow, the region does not contain the mouse.
        DiffRgn(region, hilite, region);
      }
      DisposeRgn(hilite);
    }
  }
  if (!object) _TXSubtractObjectRgns(region, globalOffset, rec);
  if (!cursorSet) {
    if (arrow) {
      InitCursor();
    } else if (CursHandle ibeam = GetCursor(iBeamCursor)) {
      SetCursor(*ibeam);
      DisposeHandle(reinterpret_cast<Handle>(ibeam));  // the cursor shown is a copy
    }
  }
  if (mouseRegion) SectRgn(mouseRegion, region, mouseRegion);
  DisposeRgn(region);
  SetPort(savedPort);
  return true;
}
