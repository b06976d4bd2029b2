// The drag state, the probe for drags and the installation of the engine's drag handlers.
#include "exchange/drag/dragstate.h"

#include "exchange/drag/draghilite.h"
#include "exchange/drag/dragtracking.h"
#include "exchange/drop/receivedrop.h"
#include "platform/core/bigendian.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "values/resulttext.h"
#include "values/stringlists.h"

#include <cstring>
#include <string_view>

// Holds the state that drag tracking and receiving share, and installs or removes the engine's two
// handlers. Installing resets that state first, so the handlers start from rest. The handler
// pointers stay in globals because removal has to name the same procedures. The reset also ends
// the current drag for scripts and releases the hilite.
DragTrackingHandlerProcPtr gDragtracker = nullptr;
DragReceiveHandlerProcPtr gDragreceiver = nullptr;
objread gDragRead{};
spot gDragSpot{};
OSType gDragFlavor = fourcc("    ");
Boolean gDragIsSpot = 0, gDragIsText = 0, gDragIsRTF = 0, gDragIsImage = 0, gDragIsIcon = 0;
SInt16 gCanAcceptItems = 0, gCursorInContent = 0, gIsWindowFavorite = 0, gIsFavoriteFlavor = 0;
wind gTargetDesk{};
Handle gTargetQ = nullptr;
SInt16 gTargetIdx = -1;
spot gTargetObj{};
TXHandle gTargetRec = nullptr;
Boolean gDragIsInOpenField = 0;
SInt32 gInsertPosition = -1, gCaretOffset = -1, gLastOffset = -1;
SInt16 gCaretShow = 0;
UInt32 gCaretTime = 0;
TXHandle gSourceRec = nullptr;
Boolean gDuplicatingSpot = 0;
WindowRef gTopWdBeforeDrag = nullptr;
dragglobals dragg{};

namespace {

constexpr short kNoDragsResult = 67;

void noDragsResult() { setresult(std::string_view(PascalView(resultstr(kNoDragsResult)))); }

}  // namespace

std::array<UInt8, kObjectDragTokenSize> objectdragtoken(const objread& d) {
  // Starts all zero, so the bytes from 18 to the end stay zero. Kind 3 with index 2, for example,
  // begins 00 03 00 02.
  std::array<UInt8, kObjectDragTokenSize> token{};
  putbe16(token.data(), UInt16(d.kind));
  putbe16(token.data() + 2, UInt16(d.spotindex));
  putbe32(token.data() + 4, d.holderstoreid);
  // The null test matters: without it a null list would equal a null backspots and be marked as
  // background. A null list is written as 0, the same as a card's.
  putbe16(token.data() + 8, d.spotlist && d.spotlist == d.location.backspots ? 1 : 0);
  putbe32(token.data() + 10, UInt32(d.location.windowstoreid));
  putbe32(token.data() + 14, UInt32(d.location.cardstoreid));
  return token;
}

Boolean hasDragMgr() { return DragsSupported(); }

OSErr MyInitDragManager() {
  if (mainglobals.hasdragmgr == 0) {
    // A platform without drags is reported through the result text only; the caller still gets
    // noErr.
    noDragsResult();
    return noErr;
  }
  if (mainglobals.allowdnd == 0) return noErr;
  clearDragVars();
  gDragtracker = MyDefaultTrackingHandler;
  gDragreceiver = MyDefaultReceiveHandler;
  OSErr err = InstallTrackingHandler(gDragtracker, nullptr, &mainglobals);
  if (err == noErr) err = InstallReceiveHandler(gDragreceiver, nullptr, &mainglobals);
  return err;
}

OSErr MyKillDragManager() {
  if (mainglobals.hasdragmgr == 0) {
    noDragsResult();
    gDragtracker = nullptr;
    gDragreceiver = nullptr;
    return noErr;
  }
  // Handlers are removed only once allowdnd is 0, so a caller turning drags off must clear it
  // before this call.
  if (mainglobals.allowdnd == 0) {
    if (gDragtracker) {
      // A failure here returns with both pointers still set, so the removal can be tried again.
      if (const OSErr err = RemoveTrackingHandler(gDragtracker, nullptr); err != noErr) return err;
    }
    OSErr err = noErr;
    if (gDragreceiver) err = RemoveReceiveHandler(gDragreceiver, nullptr);
    gDragtracker = nullptr;
    gDragreceiver = nullptr;
    return err;
  }
  gDragtracker = nullptr;
  gDragreceiver = nullptr;
  return noErr;
}

void clearDragVars() {
  gDragIsInOpenField = gDuplicatingSpot = 0;
  gDragIsSpot = gDragIsText = gDragIsRTF = gDragIsImage = gDragIsIcon = 0;
  gCanAcceptItems = gCursorInContent = gCaretShow = gIsWindowFavorite = gIsFavoriteFlavor = 0;
  gCaretTime = 0;
  // Offset 0 is a real caret position, so -1 stands for none.
  gInsertPosition = gCaretOffset = gLastOffset = -1;
  gTargetIdx = -1;
  gTargetQ = nullptr;
  gTargetRec = gSourceRec = nullptr;
  gTopWdBeforeDrag = nullptr;
  gTargetDesk = wind{};
  gDragRead = objread{};
  gDragSpot = spot{};
  gTargetObj = spot{};
  gDragFlavor = fourcc("    ");
  dragg.dragtargetfound = dragg.dragtrackmessage = 0;
  dragg.dragwindow = nullptr;
  setcurrentdrag(nullptr);
  mainglobals.dropreceiving = mainglobals.dropverdict = 0;
  // The hilite fields of dragg are not cleared above, because they hold the region and saved
  // pixels that this call still needs.
  releasedraghilite();
}

void setcurrentdrag(DragRef drag) {
  dragg.currentdrag = drag;
  mainglobals.currentdrag = drag ? 1 : 0;
}
