// The object tools' click (knobs, then an object of the tool's class, then the card) and the text
// tool's click on a field.
#include "tools/textclick.h"

#include "fields/fieldediting.h"
#include "fields/fieldgeometry.h"
#include "fields/fieldscroll.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"
#include "render/knobs.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "textengine/editing/txhilite.h"
#include "textengine/txrecord.h"
#include "tools/clicksend.h"
#include "tools/handlehit.h"
#include "tools/selection.h"
#include "tools/toolmessages.h"
#include "values/objectpredicates.h"

namespace {

// The first list, from the topmost object down, with a knob under the point.
Handle knoblist(Point pt) {
  const wind& current = mainglobals.current;
  for (Handle spots : {current.editingbackground ? nullptr : current.cardspots, current.backspots}) {
    for (SInt16 i = SInt16(countof<spot>(spots) - 1); i >= 0; --i) {
      SInt16 knob = 0;
      if (ptinhand(spots, i, pt, &knob)) return spots;
    }
  }
  return nullptr;
}

// The open field takes the click; "editText" when it went into the text.
short clickintext(Handle spots, SInt16 index, Point pt) {
  SInt16 done = 0;
  const short err = scrollclick(spots, pt, &done);
  FlushEvents(everyEvent, 0);
  if (err != 0) return err;
  return done ? sendtospot(spots, index, "editText") : 0;
}

}  // namespace

short hyperclick(SInt16 filter, Point pt) {
  if (Handle spots = knoblist(pt)) return selectspot(spots, pt);
  unhiliteall();
  const wind& current = mainglobals.current;
  for (Handle spots : {current.editingbackground ? nullptr : current.cardspots, current.backspots}) {
    if (spots == nullptr) continue;
    SInt16 found = 0;
    const short result = hyperdrag(spots, filter, pt, &found);
    if (found) return result;
  }
  PenNormal();
  return sendtocard("cardClick");
}

short textutil(Handle spots, SInt16 index, Point pt) {
  if (spots == nullptr || index < 0 || index >= countof<spot>(spots)) return 0;
  const spot s = recordsof<spot>(spots)[index];
  const SInt16 navigation = mainglobals.changecount;
  if (s.spotclass != classfield) return 0;
  Rect bar{};
  controlrect(&s, &bar);
  const bool inbar = fieldcanscroll(&s) && PtInRect(pt, &bar);
  putdowntextfield();
  if (mainglobals.changecount != navigation) return 0;
  WindowRef window = mainglobals.current.window;
  if (mainglobals.openfield < 0) {
    if (const short err = putupfieldutil(window, spots, index)) return err;
    // The text tool edits locked text too.
    mainglobals.openfieldlocked = 0;
    if (mainglobals.openfieldrec) TXActivate(mainglobals.openfieldrec);
  }
  if (mainglobals.changecount != navigation || mainglobals.openfield < 0) return 0;
  // A list field is edited as plain text, with the scroll bar it shows as a list.
  if ((s.type == stylelistfield || s.type == stylelistfield2) && mainglobals.openfieldrec) {
    TXFeatureFlag(featureMonoStyled, 1, mainglobals.openfieldrec);
    SetScrollBarFlag(mainglobals.openfieldrec, s.type == stylelistfield2 ? 1 : 0);
  }
  if (window) SetPort(GetWindowPort(window));
  const short result = clickintext(spots, index, pt);
  // A click in the scroll bar only scrolls: the field does not stay open.
  if (inbar) putdownfieldutil();
  return result;
}
