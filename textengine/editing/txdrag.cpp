// Drags of a record's selection.
#include "textengine/editing/txdrag.h"

#include "platform/core/bigendian.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/cursors.h"
#include "platform/gui/drag.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "script/indent.h"
#include "shell/globals.h"
#include "textengine/editing/txclipboard.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txstreaming.h"
#include "textengine/editing/txupdate.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/objects/objectaccess.h"
#include "textengine/txinfo.h"
#include "values/fieldrecords.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

// Drags a record's selection out and supplies its data on demand. _TXDrag announces flavors
// without bytes, adds a picture and an outline, and tracks the mouse; _TXSendFlavor makes the
// bytes of a flavor when it is asked for. A private flavor carries a serial number that stands for
// the source record and can be turned back into it. The setup steps of a drag hang on one error
// value, so the first failure skips the rest while the cleanup still runs.
constexpr OSType kText = fourcc("TEXT"), kSoup = fourcc("SOUP");
constexpr SInt16 kObjectDestination = 1;

std::map<UInt32, TXHandle>& dragserials() {
  static std::map<UInt32, TXHandle> serials;
  return serials;
}

// A record keeps its number: the first gets 1, the second 2, and the first asked again still gives
// 1. The counter only goes up, so erasing an entry does not free its number for another record,
// and 0 is not given out at the start.
UInt32 serialof(TXHandle rec) {
  static UInt32 next = 0;
  for (const auto& [serial, record] : dragserials())
    if (record == rec) return serial;
  dragserials()[++next] = rec;
  return next;
}

bool selectedobject(TXHandle rec, TXObjectHandle* object) { return TXGetSelectedObject(object, rec) == noErr; }

// The port's origin in global coordinates.
Point portorigin() {
  Point origin{0, 0};
  LocalToGlobal(&origin);
  return origin;
}

// The moved range of a script's re-indented text, or a memory failure when the indenter gave
// less than the range.
OSErr reindented(TXHandle rec, Handle* out) {
  const TXRec& r = **rec;
  SInt32 start = r.selStart, end = r.selEnd;
  const char* text = *r.hText;
  // A selection starting just after a return is widened by that return for the indenter. In "a",
  // return, "b" with "b" selected, start goes from 2 to 1; if the indenter leaves it there, the
  // copy begins at 2 again and the return is not sent.
  const bool widened = start > 0 && text[start - 1] == '\r' && start < r.textLength && text[start] != '\r';
  if (widened) --start;
  Handle copy = r.hText;
  // HandToHand replaces copy with a duplicate, so the indenter does not work on the record's own
  // text.
  if (HandToHand(&copy) != noErr) return memFullErr;
  Handle result = indent(copy, &start, &end, GetAutoIndentSize(rec), 0);
  DisposeHandle(copy);
  if (!result) return memFullErr;
  const SInt32 size = SInt32(GetHandleSize(result));
  // The indenter moves start and end through their pointers, so they are checked against the new
  // size before serving as offsets.
  if (start < 0 || end < start || end > size) {
    DisposeHandle(result);
    return memFullErr;
  }
  // The minimum keeps the length from going negative when the range came back empty.
  const SInt32 from = widened ? std::min(start + 1, end) : start;
  OSErr err = PtrToHand(*result + from, out, end - from);
  DisposeHandle(result);
  return err;
}

bool scriptfield(TXHandle rec) {
  SInt32 actual = 0;
  UInt32 value = 0;
  // Only the presence of a four-byte property counts; its value is not looked at.
  return TXGetProperty(fourcc("JOVR"), fourcc("scri"), 4, &actual, &value, rec) == noErr && actual == 4;
}

}  // namespace

TXHandle _TXRecordOfDragSerial(UInt32 serial) {
  const auto it = dragserials().find(serial);
  if (it == dragserials().end()) return nullptr;
  // A record disposed of since its drag is dropped from the table here, when it is next looked up.
  if (!IsHandleValid(reinterpret_cast<Handle>(it->second))) {
    dragserials().erase(it);
    return nullptr;
  }
  return it->second;
}

OSErr _TXOutlineRgn(RgnHandle region, RgnHandle* rim) {
  *rim = NewRgn();
  if (!*rim) return memFullErr;
  CopyRgn(region, *rim);
  // Shrinking by one pixel on each side and subtracting leaves the rim: a 10 by 10 square loses
  // its 8 by 8 inside and keeps 36 pixels. The caller disposes of it.
  InsetRgn(*rim, 1, 1);
  DiffRgn(region, *rim, *rim);
  return noErr;
}

Boolean TXDraggedToTrash(DragRef) { return 0; }

OSErr _TXMakeDragImage(GWorldPtr* world, RgnHandle* region, TXHandle rec) {
  *world = nullptr;
  *region = nullptr;
  CGrafPtr savedport = nullptr;
  GDHandle saveddevice = nullptr;
  GetGWorld(&savedport, &saveddevice);
  SetPort((*rec)->port);
  const Point origin = portorigin();
  *region = TXGetHiliteRgn(-1, -1, rec);
  if (!*region) {
    SetGWorld(savedport, saveddevice);
    return memFullErr;
  }
  Rect box{};
  GetRegionBounds(*region, &box);
  // Computed in 64 bits so that a tall, wide selection cannot overflow the product.
  const SInt64 area = SInt64(box.bottom - box.top) * (box.right - box.left);
  if (area <= mainglobals.translucentdraglimit && area > 0) {
    Rect global = box;
    OffsetRect(&global, origin.h, origin.v);
    // The picture is optional. When the area is over the limit or no world can be made, *world
    // stays null and the call still succeeds with the region alone.
    if (NewGWorld(world, 32, &global, nullptr, nullptr, 0) == noErr) {
      TXRec& r = **rec;
      const GrafPtr port = r.port;
      const bool active = (r.flags & flagActive) != 0;
      SetGWorld(*world, nullptr);
      // Gives the world the port's local coordinates, so the same box and region fit both.
      SetOrigin(box.left, box.top);
      EraseRect(&box);
      r.port = reinterpret_cast<GrafPtr>(*world);
      // The record draws as active for the picture; the flag is put back afterwards if it was off.
      if (!active) r.flags |= flagActive;
      // Drawing may move the record's block, so the fields are restored through the handle and not
      // through r.
      TXUpdate(*region, rec);
      (**rec).port = port;
      if (!active) (**rec).flags &= ~UInt32(flagActive);
      SetOrigin(0, 0);
    } else {
      *world = nullptr;
    }
  }
  // Only now made global, because the drawing above needs the region in local coordinates.
  OffsetRgn(*region, origin.h, origin.v);
  SetGWorld(savedport, saveddevice);
  return noErr;
}

OSErr _TXSendFlavor(FlavorType type, void* refCon, DragItemRef item, DragRef drag) {
  auto rec = static_cast<TXHandle>(refCon);
  // The drag holds only the handle, so it is checked each time data is asked for.
  if (!rec || !IsHandleValid(reinterpret_cast<Handle>(rec))) return badDragFlavorErr;
  DragAttributes attributes = 0;
  GetDragAttributes(drag, &attributes);
  TXObjectHandle object = nullptr;
  Handle data = nullptr;
  OSErr err = noErr;
  if (selectedobject(rec, &object)) {
    TXStreamedObject streamed{};
    if ((err = _TXGetStreamedObject(kObjectDestination, object, &streamed)) != noErr) return err;
    err = streamed.type == type ? SetDragItemFlavorData(drag, item, type, *streamed.data,
                                                        GetHandleSize(streamed.data), 0)
                                : OSErr(badDragFlavorErr);
    _TXReleaseStreamedObject(&streamed);
    return err;
  }
  // Script text is re-indented only when it leaves the program; a drop inside it gets the text as
  // stored.
  if (type == kText && scriptfield(rec) && !(attributes & kDragInsideSenderApplication)) {
    err = reindented(rec, &data);
  } else {
    data = NewHandle(0);
    if (!data) return memFullErr;
    err = TXStreamRange(-1, -1, type, type == kSoup ? 1 : 0, data, rec);
  }
  if (err == noErr) err = SetDragItemFlavorData(drag, item, type, *data, GetHandleSize(data), 0);
  if (data) DisposeHandle(data);
  return err;
}

SInt32 _TXDrag(Point mousePoint, UInt16 modifiers, UInt32 clickTime, TXHandle rec) {
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort((*rec)->port);
  InitCursor();
  Point global = mousePoint;
  LocalToGlobal(&global);
  const EventRecord event{mouseDown, 0, clickTime, global, modifiers};
  // Answered before any drag exists, so the caller can tell a press without movement from a drag.
  if (!WaitMouseMoved(global)) {
    SetPort(saved);
    return kTXMouseDidNotMove;
  }
  DragRef drag = nullptr;
  OSErr err = NewDrag(&drag);
  if (err != noErr) {
    SetPort(saved);
    return err;
  }
  TXObjectHandle object = nullptr;
  if (selectedobject(rec, &object)) {
    TXStreamedObject streamed{};
    err = _TXGetStreamedObject(kObjectDestination, object, &streamed);
    if (err == noErr) {
      // Null data with size 0 is a promise that the send procedure fulfils later. The object is
      // streamed here only to learn its type.
      err = AddDragItemFlavor(drag, 1, streamed.type, nullptr, 0, 0);
      _TXReleaseStreamedObject(&streamed);
    }
  } else {
    for (const FlavorType flavor : _TXFlavorList(rec))
      if (err == noErr) err = AddDragItemFlavor(drag, 1, flavor, nullptr, 0, 0);
  }
  UInt8 serial[4];
  putbe32(serial, serialof(rec));
  // flavorSenderOnly hides the serial from other programs. It is stored high byte first: 1 becomes
  // 0, 0, 0, 1.
  if (err == noErr) err = AddDragItemFlavor(drag, 1, kTXPrivateDragFlavor, serial, 4, flavorSenderOnly);
  if (err == noErr) err = SetDragSendProc(drag, _TXSendFlavor, rec);
  GWorldPtr world = nullptr;
  RgnHandle region = nullptr, outline = nullptr;
  if (err == noErr) err = _TXMakeDragImage(&world, &region, rec);
  if (err == noErr) {
    Rect bounds{};
    GetRegionBounds(region, &bounds);
    err = SetDragItemBounds(drag, 1, &bounds);
  }
  if (err == noErr && world) err = SetDragImage(drag, GetGWorldPixMap(world), region, Point{0, 0}, 0);
  if (err == noErr) err = _TXOutlineRgn(region, &outline);
  // The hook runs once the drag is fully set up, and an error from it cancels the tracking.
  if (err == noErr && (*rec)->preTrackDragHook) err = (*rec)->preTrackDragHook(drag, rec);
  if (err == noErr) {
    (*rec)->currentDrag = drag;
    err = TrackDrag(drag, &event, outline);
    SetPort(saved);
    TXUpdate(nullptr, rec);
    SetPort((*rec)->port);
    (*rec)->currentDrag = nullptr;
  }
  // The picture and regions are in use until tracking ends, so they are released only after the
  // drag itself.
  DisposeDrag(drag);
  if (world) DisposeGWorld(world);
  if (region) DisposeRgn(region);
  if (outline) DisposeRgn(outline);
  SetPort(saved);
  return err;
}
