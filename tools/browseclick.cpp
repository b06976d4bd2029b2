// Browse clicks on buttons, graphics and fields. A field that is not locked is opened for editing
// and takes the click as text editing; a scrolling field's bar is tracked without opening it.
// A click into a locked field names the word, line and characters under it; a list field
// reports the clicked line.
#include "tools/browseclick.h"

#include "fields/fieldediting.h"
#include "fields/fieldgeometry.h"
#include "fields/fieldscroll.h"
#include "fields/listfields.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"
#include "render/hittest.h"
#include "render/redraw.h"
#include "render/controlroutes.h"
#include "render/spotgeometry.h"
#include "shell/windowlist.h"
#include "shell/doubleclick.h"
#include "shell/globals.h"
#include "render/spotfields.h"
#include "store/objectrecords.h"
#include "tools/autohilite.h"
#include "tools/clickchunk.h"
#include "tools/fieldobjectclick.h"
#include "tools/clicksend.h"
#include "tools/simulatedmouse.h"
#include "tools/themeclick.h"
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

// Field clicks that end before any mouse message: a list, a scrolling field's bar, an unlocked field.
constexpr short kNotFieldEditing = -32768;

// The bar of a scrolling field that is not open: the field fills the open-field slot only while
// its bar is tracked.
short barclick(Handle spots, SInt16 index, Point pt, SInt16 navigation) {
  putdownmodes();
  if (mainglobals.openfield >= 0)
    if (const short err = putdownfield(); clickfailed(err)) return err;
  if (mainglobals.changecount != navigation) return 0;
  wind& current = mainglobals.current;
  mainglobals.fieldscrolling = 1;
  mainglobals.openfield = index;
  mainglobals.openfieldspots = spots;
  mainglobals.openfieldwindow = current.window;
  mainglobals.openfieldproject = current.project;
  mainglobals.openfieldclut = reinterpret_cast<CTabHandle>(spots == current.cardspots ? current.cardclut : current.backclut);
  spot copy = recordsof<spot>(spots)[index];
  short result = 0;
  if (loadfield(&copy, current.window, index, spots) == 0) {
    recordsof<spot>(spots)[index] = copy;
    Rect drawn{};
    calcspot(spots, index, &drawn);
    drawedit(&current, &drawn);
    result = scrollclick(spots, pt, nullptr);
  }
  mainglobals.openfield = -1;
  mainglobals.openfieldrec = nullptr;
  if (mainglobals.allowfieldredraw) drawedit(&mainglobals.current, nullptr);
  mainglobals.fieldscrolling = 0;
  return result;
}

// An unlocked field: opened with its messages, then the same click placed in its text; the
// events still waiting are dropped.
short openclick(Handle spots, SInt16 index, Point pt, SInt16 navigation) {
  putdownmodes();
  if (const short err = putdownfield(); clickfailed(err)) return err;
  if (mainglobals.changecount != navigation) return 0;
  if (const short err = putupfield(mainglobals.current.window, spots, index); clickfailed(err)) return err;
  if (mainglobals.changecount != navigation || mainglobals.openfield < 0) return 0;
  const short result = scrollclick(spots, pt, nullptr);
  FlushEvents(everyEvent, 0);
  return result;
}

// A list field: "mouseDown", the list takes the click, then "clickList" or "doubleClickList"; a
// press in a scrolling list's bar says "scrollField" only when the list scrolled.
short listclick(Handle spots, SInt16 index, Point pt, SInt16 navigation, SInt16 sender) {
  short result = sendtospot(spots, index, "mouseDown");
  if (clickfailed(result)) return result;
  if (mainglobals.changecount != navigation) return kNavigated;
  if (index >= countof<spot>(spots)) return 0;
  spot s = recordsof<spot>(spots)[index];
  if (!islist(&s)) return 0;
  SInt16 scrolled = 0;
  const bool twice = activatethelist(&s, pt, &scrolled, sender) != 0;
  recordsof<spot>(spots)[index] = s;
  Rect bar{};
  controlrect(&s, &bar);
  if (s.type == stylelistfield2 && PtInRect(pt, &bar)) return scrolled ? sendtospot(spots, index, "scrollField") : 0;
  result = sendtospot(spots, index, twice ? "doubleClickList" : "clickList");
  if (clickfailed(result)) return result;
  if (mainglobals.changecount == navigation && index < countof<spot>(spots))
    updateclicktime(&recordsof<spot>(spots)[index]);
  return 0;
}

short fieldeditclick(Handle spots, SInt16 index, const spot& s, Point pt, SInt16 navigation, SInt16 sender) {
  if (s.spotclass != classfield) return kNotFieldEditing;
  if (islist(&s)) return listclick(spots, index, pt, navigation, sender);
  Rect bar{};
  controlrect(&s, &bar);
  if (s.type == styletextfield2 && PtInRect(pt, &bar)) return barclick(spots, index, pt, navigation);
  if ((s.flags & spotflaglocktext) == 0) return openclick(spots, index, pt, navigation);
  return kNotFieldEditing;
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
      s.flags &= ~UInt32(spotflagtracking | spotflaghilited);
      Rect drawn{};
      calcspot(c.spots, c.index, &drawn);
      drawedit(&mainglobals.current, &drawn);
    }
  }
  if (mainglobals.current.window) SetPort(GetWindowPort(mainglobals.current.window));
}

}  // namespace

short contutil(Handle spots, SInt16 index, Point pt, SInt16 sender) {
  mainglobals.fieldscrolling = 0;
  if (spots == nullptr || index < 0 || index >= countof<spot>(spots)) return 0;
  const spot s = recordsof<spot>(spots)[index];
  const clickedspot clicked{spots, index, countof<spot>(spots), s.id, s.type};
  const SInt16 navigation = mainglobals.changecount;
  if (const short r = fieldeditclick(spots, index, s, pt, navigation, sender); r != kNotFieldEditing) return r;
  if (s.spotclass == classbutton && (s.flags & spotflagdisabled)) return 0;
  HidePen();
  emptyclicktexts();
  iotafields clickediota;
  if (s.spotclass == classfield) clickediota = lockedclickchunk(spots, index, pt);
  ShowPen();
  if (mainglobals.allowdoubleclick && s.type != kScrollBarButton && dclick(pt, mainglobals.theevent.when))
    return sendtospot(spots, index, "mouseDoubleClick");
  if (mainglobals.changecount != navigation) return 0;
  if (short taken = 0; mainglobals.clickedobject && fieldobjectclick(spots, index, clickediota, &taken)) return taken;
  if (isversion4spot(&s)) return themeclick(spots, index, pt, navigation);
  const short result = track(clicked, navigation);
  endclick(clicked);
  return result;
}
