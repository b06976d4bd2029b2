// The drag state every part of a drag reads and writes, the private object flavor, the probe for
// drags and the installation of the engine's drag handlers.
//
// The private flavor `TQAX` (sender-only, one per drag) is a 242-byte token naming what is being
// dragged out of this program, big-endian: i16 kind (3 one object or the open field's text, 6 the
// selected objects of a list), i16 index in its list, u32 store id of the card or background that
// holds it, i16 list (0 card, 1 background), u32 window store id, u32 card store id, then zeros.
// It is never a pointer: a receiver that finds it reads `gDragRead`, which describes the same
// drag inside this program.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/gui/drag.h"
#include "shell/windowentry.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "textengine/txtypes.h"

#include <array>

constexpr OSType kObjectDragFlavor = fourcc("TQAX");
constexpr Size kObjectDragTokenSize = 242;
// Descriptor kinds of an object drag: one object (or field text), the selected objects of a list.
enum : SInt16 { dragkindspot = 3, dragkindselection = 6 };

extern DragTrackingHandlerProcPtr gDragtracker;
extern DragReceiveHandlerProcPtr gDragreceiver;
extern objread gDragRead;
extern spot gDragSpot;
extern OSType gDragFlavor;
extern Boolean gDragIsSpot, gDragIsText, gDragIsRTF, gDragIsImage, gDragIsIcon;
extern SInt16 gCanAcceptItems, gCursorInContent, gIsWindowFavorite, gIsFavoriteFlavor;
extern wind gTargetDesk;
extern Handle gTargetQ;
extern SInt16 gTargetIdx;
extern spot gTargetObj;
extern TXHandle gTargetRec;
extern Boolean gDragIsInOpenField;
extern SInt32 gInsertPosition, gCaretOffset, gLastOffset;
extern SInt16 gCaretShow;
extern UInt32 gCaretTime;
extern TXHandle gSourceRec;
extern Boolean gDuplicatingSpot;
extern WindowRef gTopWdBeforeDrag;

// What the engine keeps of the drag in progress and its hilite.
struct dragglobals {
  DragRef currentdrag;        // the drag being tracked or received; null when none
  WindowRef dragwindow;       // the window the drag is over
  SInt16 dragtargetfound;     // dragwindow is an open card window whose entry is in gTargetDesk
  SInt16 dragtrackmessage;    // the tracking message being handled
  RgnHandle draghiliteregion; // the drop hilite shown, in its port's coordinates; null none
  GWorldPtr draghilitebits;   // the screen under it; null none
  Rect draghilitebounds;      // where those bits came from
  GrafPtr draghiliteport;
};
extern dragglobals dragg;

// The token of a descriptor, and the descriptor's kind read back from one.
std::array<UInt8, kObjectDragTokenSize> objectdragtoken(const objread& descriptor);

// True where the platform runs drags (a desktop, not the offscreen platform).
Boolean hasDragMgr();
OSErr MyInitDragManager();
OSErr MyKillDragManager();
// Puts the whole drag state back to rest, the hilite's screen restored.
void clearDragVars();
// The drag in progress for the script properties and functions; null outside a drag.
void setcurrentdrag(DragRef drag);
