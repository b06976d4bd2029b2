// Browse clicks on buttons, graphics and fields. Fields that are not locked, list fields and the
// scroll bars of fields that are not open take clicks through field editing; until it exists
// such a click sends nothing, and a locked field's click texts stay empty.
#include "tools/browseclick.h"

#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"
#include "render/hittest.h"
#include "render/redraw.h"
#include "render/controlhooks.h"
#include "render/spotgeometry.h"
#include "shell/doubleclick.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "tools/autohilite.h"
#include "tools/clickflags.h"
#include "tools/clicksend.h"
#include "tools/simulatedmouse.h"
#include "values/objectpredicates.h"

namespace {

constexpr SInt16 kScrollBarButton = 213;

// What the end of a click needs to find its object again.
struct clickedspot {
  Handle spots;
  SInt16 index;
  long count;
  UInt32 id;
  SInt16 type;
};

void emptyclicktexts() {
  for (Handle h : {mainglobals.clicktext, mainglobals.clickline, mainglobals.clickchunk})
    if (h) SetHandleSize(h, 0);
  mainglobals.clickedobject = 0;
}

// Field clicks that belong to field editing: an unlocked field, a list.
bool fieldeditclick(const spot& s) { return s.spotclass == classfield && (islist(&s) || (s.flags & spotflaglocktext) == 0); }

// Where the button went up: a queued mouse-up's point, else the mouse now.
Point releasepoint() {
  EventRecord up{};
  if (mousesim.sender == senderreal && EventAvail(mUpMask, &up)) {
    Point p = up.where;
    GlobalToLocal(&p);
    return p;
  }
  Point p{};
  getmouse(&p);
  return p;
}

// The tracking of graphics, locked fields and classic buttons.
short track(const clickedspot& c, SInt16 navigation) {
  invertutil(c.spots, c.index, 1, 0);
  short result = sendtospot(c.spots, c.index, "mouseDown");
  if (clickfailed(result)) return result;
  if (mainglobals.changecount != navigation) return kNavigated;
  bool inside = true;
  while (stilldown()) {
    Point p{};
    getmouse(&p);
    const bool now = ptinspot(c.spots, c.index, p) != 0;
    if (now != inside) invertutil(c.spots, c.index, now, 0);
    inside = now;
    result = sendtospot(c.spots, c.index, "mouseStillDown");
    if (clickfailed(result)) return result;
    if (mainglobals.changecount != navigation) return kNavigated;
  }
  if (ptinspot(c.spots, c.index, releasepoint()) || mainglobals.simulatedclick) {
    invertutil(c.spots, c.index, 0, 1);
    return sendtospot(c.spots, c.index, "mouseUp");
  }
  return sendtospot(c.spots, c.index, "mouseRelease");
}

// A tracked highlight that outlived the click goes, when the object is still the one clicked.
void endclick(const clickedspot& c) {
  if (countof<spot>(c.spots) == c.count) {
    spot& s = recordsof<spot>(c.spots)[c.index];
    if (s.id == c.id && s.type == c.type && (s.flags & spotflagtracking)) {
      s.flags &= ~UInt32(spotflagtracking | spotflaghilite);
      Rect drawn{};
      calcspot(c.spots, c.index, &drawn);
      drawedit(&mainglobals.current, &drawn);
    }
  }
  if (mainglobals.current.window) SetPort(GetWindowPort(mainglobals.current.window));
}

}  // namespace

short contutil(Handle spots, SInt16 index, Point pt, SInt16) {
  mainglobals.fieldscrolling = 0;
  if (spots == nullptr || index < 0 || index >= countof<spot>(spots)) return 0;
  const spot s = recordsof<spot>(spots)[index];
  const clickedspot clicked{spots, index, countof<spot>(spots), s.id, s.type};
  const SInt16 navigation = mainglobals.changecount;
  if (fieldeditclick(s)) return 0;
  if (s.spotclass == classbutton && (s.flags & spotflagdisabled)) return 0;
  emptyclicktexts();
  if (mainglobals.allowdoubleclick && s.type != kScrollBarButton && dclick(pt, mainglobals.theevent.when))
    return sendtospot(spots, index, "mouseDoubleClick");
  // Theme buttons are tracked as classic buttons until they have their own control tracking.
  if (mainglobals.changecount != navigation) return 0;
  const short result = track(clicked, navigation);
  endclick(clicked);
  return result;
}
