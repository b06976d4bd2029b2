// Drops in the object-editing tools: each item becomes a clone of the dragged objects, a new
// field or a new picture graphic on the card (the background while it is edited).
#include "exchange/drop/receivedrop.h"

#include "exchange/drag/dragstate.h"
#include "exchange/drag/dragtracking.h"
#include "exchange/drop/droppictures.h"
#include "exchange/drop/droptext.h"
#include "exchange/drop/mousedrop.h"
#include "exchange/objectids.h"
#include "platform/core/draw/region.h"
#include "platform/gui/cursors.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "render/mapspot.h"
#include "render/redraw.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "script/scripterrors.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/duplicates.h"
#include "store/fatal.h"
#include "store/memoryguard.h"
#include "store/objectcache.h"
#include "values/guardedalloc.h"

#include <array>

namespace {

// Makes objects from a drop in the object-editing tools. ReceiveDropInPointerWd lets receiveitems
// ask the scripts and walk through the items, and receiveitem picks a clone, a field or a picture
// by flavor. Clones are appended to gTargetQ and finished by AlignNewObject, which works on the
// last entry and so has to run straight after each clone. gTargetDesk names the window and layer,
// and gDuplicatingSpot tells a copy inside one window from a drop from elsewhere.
constexpr UInt16 kOptionKey = 0x0800;
constexpr UInt32 kAllowDrag = 0x10000;
constexpr Size kItemReserve = 30000;
constexpr OSType kText = fourcc("TEXT"), kPict = fourcc("PICT");

// Any value but 0 means selected; lines carry a value of their own.
SInt16 selectionstate(const spot& s) { return s.type == styleline ? 3 : 1; }

void deselectall(Handle list) {
  for (long i = 0; i < countof<spot>(list); ++i) recordsof<spot>(list)[i].hilite = 0;
}

// Clones one source object to the end of the target list, placed at the drop point.
bool cloneone(Handle source, SInt16 index, Point where) {
  if (clonespot(source, index, gTargetQ) != noErr) return false;
  AlignNewObject(where);
  // A copy is pointed at the source object, so that drawing it leaves the drag's own gDragRead
  // alone.
  objread shown = gDragRead;
  shown.spotlist = source;
  shown.spotindex = index;
  drawread(&shown);
  return true;
}

// The dragged objects of this program's drag cloned into the target; false ends the item loop.
bool clonedragged(DragRef drag, DragItemRef item, Point where) {
  FlavorFlags flags = 0;
  Size size = 0;
  // The size must match exactly, because the data is read into an array of just that length.
  if (GetFlavorFlags(drag, item, kObjectDragFlavor, &flags) != noErr ||
      GetFlavorDataSize(drag, item, kObjectDragFlavor, &size) != noErr || size != kObjectDragTokenSize)
    return false;
  if (nomemory(size)) {
    showerrordialog(kErrNoMemory);
    return false;
  }
  std::array<UInt8, kObjectDragTokenSize> token{};
  if (GetFlavorData(drag, item, kObjectDragFlavor, token.data(), &size, 0) != noErr) return false;
  // The token names the drag; what it names inside this program is gDragRead.
  gTargetQ = gTargetDesk.editingbackground ? gTargetDesk.backspots : gTargetDesk.cardspots;
  const long before = countof<spot>(gTargetQ);
  Handle source = gDragRead.spotlist;
  if (!source) return false;
  if (gDragRead.kind == dragkindspot) {
    if (!cloneone(source, gDragRead.spotindex, where)) return false;
  } else if (gDragRead.kind == dragkindselection) {
    for (SInt16 i = 0; i < SInt16(countof<spot>(source)); ++i) {
      const spot& s = recordsof<spot>(source)[i];
      if (s.hilite == 0 || !(s.flags & kAllowDrag)) continue;
      if (!cloneone(source, i, where)) break;
    }
  } else {
    return false;
  }
  if (gDuplicatingSpot) {
    spot* spots = recordsof<spot>(gTargetQ);
    // The selection passes from the originals to the clones: with 5 objects before and 7 now, 0 to
    // 4 are deselected and 5 and 6 selected.
    for (long i = 0; i < countof<spot>(gTargetQ); ++i) spots[i].hilite = i < before ? 0 : selectionstate(spots[i]);
  }
  mainglobals.dropflag = 1;
  return true;
}

// One item by what it carries; false ends the loop.
bool receiveitem(WindowRef window, DragRef drag, UInt16 number, DragItemRef item, Point where) {
  // An item can carry several flavors, so the order decides: the program's own objects come before
  // text, text before pictures, and files last.
  if (dragitemhas(drag, item, kObjectDragFlavor)) return clonedragged(drag, item, where);
  if (dragitemhas(drag, item, kText)) return ReceiveTextDropInPointerWd(window, drag, number, item, where, false);
  if (dragitemhas(drag, item, kPict)) return ReceivePictDropInPointerWd(window, drag, number, item, where);
  // An item with nothing usable is skipped and the loop goes on; only a failed one ends it.
  if (!dragitemhas(drag, item, kHFSFlavor)) return true;
  switch (droppedfileclass(drag, item, false)) {
    case fileclass::text: return ReceiveTextDropInPointerWd(window, drag, number, item, where, false);
    case fileclass::richtext: return ReceiveTextDropInPointerWd(window, drag, number, item, where, true);
    case fileclass::picture: return ReceivePictDropInPointerWd(window, drag, number, item, where);
    case fileclass::none: return true;
  }
  return true;
}

bool receiveitems(WindowRef window, DragRef drag) {
  Point where{};
  GetDragMouse(drag, &where, nullptr);
  GlobalToLocal(&where);
  DragAttributes attributes = 0;
  GetDragAttributes(drag, &attributes);
  SInt16 now = 0, down = 0, up = 0;
  GetDragModifiers(drag, &now, &down, &up);
  const bool copy = ((UInt16(down) | UInt16(up)) & kOptionKey) != 0;
  // Moving objects inside their window is the pointer tool's own dragging.
  if ((attributes & kDragInsideSenderWindow) && !copy) return false;
  gDuplicatingSpot = (attributes & kDragInsideSenderWindow) ? 1 : 0;
  // When duplicating, the old selection has to stay for now, since clonedragged finds its sources
  // by it and clears it afterwards.
  if (!gDuplicatingSpot) {
    deselectall(gTargetDesk.backspots);
    deselectall(gTargetDesk.cardspots);
  }
  SetThemeCursor(gDuplicatingSpot ? kThemeCopyArrowCursor : kThemeArrowCursor);
  if (!mainglobals.lockmessages) {
    // With no list and a negative offset the message goes to the card or the edited background,
    // without a number.
    const dropoutcome outcome = sendmousedrop(window, nullptr, -1, -1, false);
    if (outcome != dropoutcome::standard) return outcome == dropoutcome::takenover;
    // The handler may have closed the window or gone to another card, so the entry is read afresh
    // before its lists are used.
    if (!getwind(window, &gTargetDesk)) return false;
  }
  UInt16 count = 0;
  CountDragItems(drag, &count);
  for (UInt16 number = 1; number <= count; ++number) {
    DragItemRef item = 0;
    if (nomemory(kItemReserve) || GetDragItemReferenceNumber(drag, number, &item) != noErr) return false;
    // Objects made from earlier items stay when a later one fails, though the drop is then
    // reported as not accepted.
    if (!receiveitem(window, drag, number, item, where)) return false;
  }
  return true;
}

}  // namespace

Boolean ReceiveDropInPointerWd(WindowRef window, DragRef drag) {
  const bool accepted = gCanAcceptItems && dragg.dragtargetfound && receiveitems(window, drag);
  // Redrawn even when the drop was not accepted, since the selection may have been cleared or some
  // objects added by then.
  if (getwind(window, &gTargetDesk)) {
    SetPort(reinterpret_cast<GrafPtr>(GetWindowPort(window)));
    drawedit(&gTargetDesk, nullptr);
  }
  return accepted ? 1 : 0;
}

void AlignNewObject(Point where) {
  const long last = countof<spot>(gTargetQ) - 1;
  if (last < 0) return;
  spot& s = recordsof<spot>(gTargetQ)[last];
  // A clone must not share an id with another object in its list.
  s.id = uniqueid(gTargetQ, 0);
  if ((s.flags & 0x4) && (s.flags & 0x2000)) s.flags &= ~UInt32(0x2000 | 0x40);
  s.hilite = selectionstate(s);
  const Point down = mainglobals.theevent.where;
  Rect moved = s.rect;
  // The object moves by the mouse's travel, not to the drop point: from h 100, v 100 to h 130, v
  // 90 is 30 right and 10 up. Several clones so keep their arrangement.
  OffsetRect(&moved, SInt16(where.h - down.h), SInt16(where.v - down.v));
  mapspot(gTargetQ, SInt16(last), &moved, 0);
  checkerr(changevir(gTargetDesk.project,
                     gTargetDesk.editingbackground ? gTargetDesk.backstoreid : gTargetDesk.cardstoreid));
  invalspot(gTargetQ, SInt16(last));
}
