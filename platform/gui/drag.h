// Drags between windows and programs: drag records with items and typed flavors, tracking and
// receive handlers, and the drag loop, over QDrag and the window widgets' drag events.
//
// A drag this program makes offers its public flavors to other programs as MIME types
// (platform/gui/mimeflavors.h), rendered only when a receiver asks, through the drag's send-data
// procedure; sender-only flavors are never offered outside. Another program's drag becomes a
// drag record when it enters a window: its standard types as flavors of item 1, as on the
// clipboard, and each file of a text/uri-list as an item of its own carrying an 80-byte 'hfs '
// flavor (below). Drags of our own that come back to our windows are read from the record itself.
//
// The 'hfs ' flavor, big-endian: u32 file type (0 unless stored for the file), u32 creator,
// u16 Finder flags, then where the file is: i16 volume, i32 parent folder id, and the name
// as a length byte and up to 63 Mac Roman bytes (64 bytes).
//
// Tracking messages go to the installed tracking handlers as the drag enters a window (enter
// handler, enter window), moves in it (in window) and leaves it (leave window, leave handler); a
// drop calls the receive handlers between the last in-window message and the leave messages.
#pragma once

#include "platform/core/draw/qdtypes.h"
#include "platform/core/mactypes.h"
#include "platform/gui/events.h"
#include "platform/gui/windows.h"

#include <vector>

using DragRef = struct OpaqueDragRef*;
using DragItemRef = UInt32;
using FlavorType = OSType;
using FlavorFlags = UInt32;
using DragAttributes = UInt32;
using DragTrackingMessage = SInt16;

enum : DragTrackingMessage {
  kDragTrackingEnterHandler = 1,
  kDragTrackingEnterWindow = 2,
  kDragTrackingInWindow = 3,
  kDragTrackingLeaveWindow = 4,
  kDragTrackingLeaveHandler = 5,
};
enum : DragAttributes {
  kDragHasLeftSenderWindow = 1,
  kDragInsideSenderApplication = 2,
  kDragInsideSenderWindow = 4,
};
enum : FlavorFlags { flavorSenderOnly = 1 };
enum : OSErr {
  badDragRefErr = -1850,
  badDragItemErr = -1851,
  badDragFlavorErr = -1852,
  duplicateFlavorErr = -1853,
  cantGetFlavorErr = -1854,
  duplicateHandlerErr = -1855,
  handlerNotFoundErr = -1856,
  dragNotAcceptedErr = -1857,
  userCanceledErr = -128,
};
constexpr OSType kHFSFlavor = fourcc("hfs ");
constexpr Size kHFSFlavorSize = 80;

using DragSendDataProcPtr = OSErr (*)(FlavorType type, void* refCon, DragItemRef item, DragRef drag);
using DragTrackingHandlerProcPtr = OSErr (*)(DragTrackingMessage message, WindowRef window, void* refCon,
                                             DragRef drag);
using DragReceiveHandlerProcPtr = OSErr (*)(WindowRef window, void* refCon, DragRef drag);

// True where drags can run: a GUI application on a platform with a window system.
Boolean DragsSupported();

OSErr NewDrag(DragRef* drag);
OSErr DisposeDrag(DragRef drag);
// Adds a flavor to an item (made on first use); null data promises it, for the send-data
// procedure to supply when asked.
OSErr AddDragItemFlavor(DragRef drag, DragItemRef item, FlavorType type, const void* data, Size size,
                        FlavorFlags flags);
// Sets a flavor's data from the offset on (the send-data procedure's answer).
OSErr SetDragItemFlavorData(DragRef drag, DragItemRef item, FlavorType type, const void* data, Size size,
                            UInt32 offset);
OSErr SetDragSendProc(DragRef drag, DragSendDataProcPtr proc, void* refCon);
OSErr SetDragItemBounds(DragRef drag, DragItemRef item, const Rect* bounds);
// The picture shown under the pointer: the pixels where the mask (global) is, placed at its
// top-left plus the offset; translucency kinds 0 to 3 are 35, 50, 75 and 100 percent opacity.
OSErr SetDragImage(DragRef drag, PixMapHandle image, RgnHandle mask, Point offset, UInt32 translucency);

// Runs the drag from the mouse-down until the drop or a cancel: 0 when dropped on a receiver that
// took it, userCanceledErr (-128) otherwise, at once where no drag can run (headless).
OSErr TrackDrag(DragRef drag, const EventRecord* mouseDown, RgnHandle outline);
// Waits while the button is down: true once the mouse moved the system's drag distance from the
// point (global), false when the button went up first.
Boolean WaitMouseMoved(Point initialGlobalMouse);

OSErr CountDragItems(DragRef drag, UInt16* count);
OSErr GetDragItemReferenceNumber(DragRef drag, UInt16 index, DragItemRef* item);
OSErr CountDragItemFlavors(DragRef drag, DragItemRef item, UInt16* count);
OSErr GetFlavorType(DragRef drag, DragItemRef item, UInt16 index, FlavorType* type);
OSErr GetFlavorFlags(DragRef drag, DragItemRef item, FlavorType type, FlavorFlags* flags);
// A promised flavor is asked of the send-data procedure first; cantGetFlavorErr when it stays
// without data.
OSErr GetFlavorDataSize(DragRef drag, DragItemRef item, FlavorType type, Size* size);
// Copies at most *size bytes from the offset; *size becomes the number copied.
OSErr GetFlavorData(DragRef drag, DragItemRef item, FlavorType type, void* buffer, Size* size, UInt32 offset);
// The pointer now and pinned (global); the attributes; the modifier keys now, at the mouse-down
// and at the drop. Any out argument may be null.
OSErr GetDragMouse(DragRef drag, Point* mouse, Point* globalPinnedMouse);
OSErr GetDragAttributes(DragRef drag, DragAttributes* attributes);
OSErr GetDragModifiers(DragRef drag, SInt16* modifiers, SInt16* mouseDownModifiers, SInt16* mouseUpModifiers);

// Handlers for every window (window null) or one window; duplicateHandlerErr for the same pair
// twice, handlerNotFoundErr for removing one never installed.
OSErr InstallTrackingHandler(DragTrackingHandlerProcPtr handler, WindowRef window, void* refCon);
OSErr RemoveTrackingHandler(DragTrackingHandlerProcPtr handler, WindowRef window);
OSErr InstallReceiveHandler(DragReceiveHandlerProcPtr handler, WindowRef window, void* refCon);
OSErr RemoveReceiveHandler(DragReceiveHandlerProcPtr handler, WindowRef window);

// For tests: the next TrackDrag plays these pointer positions (global) as the window system's drag
// events sent to the windows under them, dropping at the last one when drop is set, with the
// modifier keys of the drop; an empty route ends the playing.
struct DragRouteStep {
  Point where;
  UInt16 modifiers;
};
void SetDragRouteForTesting(std::vector<DragRouteStep> route, Boolean drop);
