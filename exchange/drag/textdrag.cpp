// Drags of the open field's text.
#include "exchange/drag/textdrag.h"

#include "exchange/drag/dragstate.h"
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/reftexts.h"
#include "textengine/editing/txclipboard.h"
#include "textengine/editing/txdrag.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txstreaming.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/objects/objectaccess.h"

namespace {

// Drags the selected text or embedded object out of the open field. A press inside the highlight
// followed by movement starts the drag; the flavors are added without data and a send procedure
// streams them from the text record on request. Both halves ask first for a selected embedded
// object and turn to the text if there is none, so the flavors offered and sent stay in step. The
// source is kept in gDragRead and gSourceRec while the drag runs and cleared at the end.
constexpr OSType kSoup = fourcc("SOUP");
constexpr SInt16 kObjectDestination = 1;

FlavorFlags publicflags() { return mainglobals.allowdragexport ? FlavorFlags(0) : FlavorFlags(flavorSenderOnly); }

// The open field as the drag's descriptor.
objread openfielddescriptor() {
  return spotobjread(mainglobals.current, mainglobals.openfieldspots, mainglobals.openfield, dragkindspot);
}

OSErr addflavors(DragRef drag, TXHandle rec) {
  const FlavorFlags flags = publicflags();
  TXObjectHandle object = nullptr;
  if (TXGetSelectedObject(&object, rec) == noErr) {
    TXStreamedObject streamed{};
    // The object is streamed here just to learn its type, which becomes the one flavor offered.
    // The data is released whether or not adding the flavor worked, and streamed again on request.
    if (const OSErr err = _TXGetStreamedObject(kObjectDestination, object, &streamed)) return err;
    const OSErr err = AddDragItemFlavor(drag, 1, streamed.type, nullptr, 0, flags);
    _TXReleaseStreamedObject(&streamed);
    return err;
  }
  for (const FlavorType flavor : _TXFlavorList(rec))
    if (const OSErr err = AddDragItemFlavor(drag, 1, flavor, nullptr, 0, flags)) return err;
  return noErr;
}

}  // namespace

short DragText(spot*) {
  // The click reaches fields with its point made local to the window.
  EventRecord event = mainglobals.theevent;
  clearDragVars();
  TXHandle rec = mainglobals.openfieldrec;
  if (!rec) return 0;
  RgnHandle hilite = TXGetHiliteRgn(-1, -1, rec);
  if (!hilite) return 0;
  // The record's port holds the hilite and the field's coordinates.
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort((*rec)->port);
  // The local point is kept for the test against the highlight, while the event copy turns global
  // for the movement test and TrackDrag. mainglobals.theevent itself is not changed.
  const Point local = event.where;
  LocalToGlobal(&event.where);
  // A press outside the highlight starts no drag. This exit has to restore the port as well as
  // dispose the region.
  if (!PtInRgn(local, hilite)) {
    DisposeRgn(hilite);
    SetPort(saved);
    return 0;
  }
  gDragRead = openfielddescriptor();
  // The shift to global coordinates is taken while the record's port is still current; the region
  // can be moved after the old port is back.
  Point origin{0, 0};
  LocalToGlobal(&origin);
  SetPort(saved);
  OffsetRgn(hilite, origin.h, origin.v);
  DragRef drag = nullptr;
  if (!WaitMouseMoved(event.where) || NewDrag(&drag) != noErr) {
    DisposeRgn(hilite);
    clearDragVars();
    return 0;
  }
  gSourceRec = rec;
  GWorldPtr world = nullptr;
  RgnHandle imageregion = nullptr;
  // Each step runs only if the ones before it succeeded, while the release of the drag, world and
  // regions below runs in every case.
  OSErr err = addflavors(drag, rec);
  if (err == noErr) err = SetDragSendProc(drag, MySendTextDataProc, rec);
  if (err == noErr) {
    Rect bounds{};
    GetRegionBounds(hilite, &bounds);
    err = SetDragItemBounds(drag, 1, &bounds);
  }
  if (err == noErr) err = _TXMakeDragImage(&world, &imageregion, rec);
  // Without an image the drag goes on with the highlight region alone.
  if (err == noErr && world) SetDragImage(drag, GetGWorldPixMap(world), imageregion, Point{0, 0}, 0);
  if (err == noErr) {
    if (!mainglobals.dragobject) mainglobals.dragobject = NewHandle(0);
    if (mainglobals.dragobject) buildspotid(&gDragRead, stylelong, mainglobals.dragobject);
    setcurrentdrag(drag);
    err = TrackDrag(drag, &event, hilite);
    if (mainglobals.dragobject) SetHandleSize(mainglobals.dragobject, 0);
  }
  // No drop location is known, so a drop never reaches the trash and the text always stays.
  DisposeDrag(drag);
  if (world) DisposeGWorld(world);
  if (imageregion) DisposeRgn(imageregion);
  DisposeRgn(hilite);
  clearDragVars();
  return err == noErr ? 1 : 0;
}

// The reference value is the text record given to SetDragSendProc. It is checked again on each
// request, and a record that is no longer valid sends nothing.
OSErr MySendTextDataProc(FlavorType type, void* refCon, DragItemRef item, DragRef drag) {
  auto rec = static_cast<TXHandle>(refCon);
  if (!rec || !IsHandleValid(reinterpret_cast<Handle>(rec))) return noErr;
  TXObjectHandle object = nullptr;
  if (TXGetSelectedObject(&object, rec) == noErr) {
    TXStreamedObject streamed{};
    if (_TXGetStreamedObject(kObjectDestination, object, &streamed) != noErr) return noErr;
    // Data goes out only when the request names the object's own type; the streamed copy is
    // released either way.
    if (streamed.type == type) SetDragItemFlavorData(drag, item, type, *streamed.data, GetHandleSize(streamed.data), 0);
    _TXReleaseStreamedObject(&streamed);
    return noErr;
  }
  Handle data = NewHandle(0);
  if (!data) return noErr;
  // The stream goes into a temporary handle whose bytes are handed over before it is disposed. If
  // streaming fails nothing is sent, yet the result is still noErr.
  if (TXStreamRange(-1, -1, type, type == kSoup ? 1 : 0, data, rec) == noErr)
    SetDragItemFlavorData(drag, item, type, *data, GetHandleSize(data), 0);
  DisposeHandle(data);
  return noErr;
}
