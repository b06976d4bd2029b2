// The receive handler and the browse-mode routing of a drop.
#include "exchange/drop/receivedrop.h"

#include "exchange/drag/draghilite.h"
#include "exchange/drag/dragstate.h"
#include "exchange/drag/droptargets.h"
#include "exchange/drop/droppictures.h"
#include "exchange/drop/droptext.h"
#include "exchange/drop/mousedrop.h"
#include "platform/gui/cursors.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "render/redraw.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/fatal.h"
#include "store/objectcache.h"

#include <optional>
#include <span>

namespace {

enum : SInt16 { toolcode = 101, tooluniversal = 600, toolpointer = 601 };
constexpr OSType kText = fourcc("TEXT"), kPict = fourcc("PICT"), kRtf = fourcc("RTF ");
constexpr UInt32 kAllowDrop = 0x20000;

bool iconbutton(const spot& s) { return s.spotclass == classbutton && s.type <= 202; }

bool validindex(Handle list, SInt16 index) { return list && index >= 0 && index < countof<spot>(list); }

// The frontmost object under the local point that is not the one dragged: the background's while
// it is edited, else the card's and then the background's.
bool objectunder(Point local, Handle* list, SInt16* index) {
  Handle lists[2] = {gTargetDesk.cardspots, gTargetDesk.backspots};
  for (Handle l : std::span(lists).subspan(gTargetDesk.editingbackground ? 1 : 0)) {
    for (SInt16 i = SInt16(countof<spot>(l) - 1); i >= 0; --i) {
      if (l == gDragRead.spotlist && i == gDragRead.spotindex) continue;
      if (!lowinsidespot(recordsof<spot>(l)[i], local)) continue;
      *list = l;
      *index = i;
      return true;
    }
  }
  return false;
}

SInt32 layerstoreid(const wind& entry) { return entry.editingbackground ? entry.backstoreid : entry.cardstoreid; }

// A button icon dragged onto a button that takes drops: the target's icon becomes the dragged
// one's. Empty when the drop is not an icon drop and goes on by its flavor.
std::optional<Boolean> iconontobutton(WindowRef window, Point where) {
  Point local = where;
  GlobalToLocal(&local);
  gTargetObj = spot{};
  Handle list = nullptr;
  SInt16 index = -1;
  if (!objectunder(local, &list, &index)) return {};
  const spot& target = recordsof<spot>(list)[index];
  if (!iconbutton(target) || !(target.flags & kAllowDrop)) return {};
  gTargetObj = target;
  const UInt32 targetid = target.id;
  const dropoutcome outcome = sendmousedrop(window, list, index, -1, false);
  if (outcome != dropoutcome::standard) return outcome == dropoutcome::takenover;
  // The handler may have closed the window or changed the card: find the button again.
  if (!getwind(window, &gTargetDesk) || !validindex(list, index) || recordsof<spot>(list)[index].id != targetid)
    return Boolean(0);
  recordsof<spot>(list)[index].word78 = gDragSpot.word78;
  checkerr(changevir(gTargetDesk.project, layerstoreid(gTargetDesk)));
  const wind saved = mainglobals.current;
  mainglobals.current = gTargetDesk;
  invalspot(list, index);
  drawedit(&gTargetDesk, &recordsof<spot>(list)[index].rect);
  mainglobals.current = saved;
  return Boolean(1);
}

// Other flavors only tell the scripts, which read the drop themselves.
Boolean favoritedrop(WindowRef window) {
  if (!gIsFavoriteFlavor) return 0;
  Handle list = gTargetQ && validindex(gTargetQ, gTargetIdx) ? gTargetQ : nullptr;
  const SInt32 offset = list && gTargetRec ? gInsertPosition : -1;
  return sendmousedrop(window, list, gTargetIdx, offset, true) == dropoutcome::takenover;
}

Boolean receivebytool(WindowRef window, DragRef drag) {
  switch (gTargetDesk.tool) {
    case toolbrowse:
    case toolcode:
    case tooltext: return ReceiveDropInBrowseWd(window, drag);
    case tooluniversal:
    case toolpointer: return ReceiveDropInPointerWd(window, drag);
    default: return 0;
  }
}

}  // namespace

Boolean ReceiveDropInBrowseWd(WindowRef window, DragRef drag) {
  if (!gCanAcceptItems) return 0;
  Point where{};
  GetDragMouse(drag, &where, nullptr);
  if (gDragIsSpot && dragg.dragtargetfound && iconbutton(gDragSpot) && iconid(gDragSpot) != 0) {
    if (const auto taken = iconontobutton(window, where)) return *taken;
  }
  if (gDragFlavor == kRtf) return ReceiveTextDropInBrowseWd(window, drag, true);
  if (gDragFlavor == kText) return ReceiveTextDropInBrowseWd(window, drag, false);
  if (gDragFlavor == kPict) return ReceivePictDropInBrowseWd(window, drag);
  return favoritedrop(window);
}

OSErr MyDefaultReceiveHandler(WindowRef window, void*, DragRef drag) {
  const GrafPtr saved = CurrentPort();
  if (window) SetPort(reinterpret_cast<GrafPtr>(GetWindowPort(window)));
  myHideDragHilite();
  mainglobals.dropreceiving = 1;
  mainglobals.dropverdict = 0;
  setcurrentdrag(drag);
  dragg.dragtargetfound = getwind(window, &gTargetDesk);
  const Boolean accepted = dragg.dragtargetfound ? receivebytool(window, drag) : 0;
  mainglobals.dropverdict = mainglobals.dropreceiving = 0;
  clearDragVars();
  if (IsValidPort(saved)) SetPort(saved);
  if (!mainglobals.lockcursor && !mainglobals.inbackground) InitCursor();
  return accepted ? OSErr(noErr) : OSErr(dragNotAcceptedErr);
}
