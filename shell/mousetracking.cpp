// Mouse tracking over the objects of a card window, and the messages that follow it.
#include "shell/mousetracking.h"

#include "platform/core/clock.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/draw/region.h"
#include "render/cardgeometry.h"
#include "render/hittest.h"
#include "script/controlcodes.h"
#include "script/keywords.h"
#include "script/messagesend.h"
#include "shell/cursorselect.h"
#include "shell/globals.h"
#include "shell/tooltips.h"
#include "shell/windowlist.h"
#include "store/objectrecords.h"
#include "values/namekeys.h"

namespace {

// Turns mouse positions into enter, within and leave steps. mousemoved limits how often it looks,
// finds the object under the point and compares it with the one held in mainglobals. record must
// store a new object before enter runs, because sendmous reads its target from there and not from
// a parameter. enteredchange ties the stored object to a change count, and sendmous drops the
// object once the two counts differ. An index of -1 means that nothing is tracked.
constexpr UInt32 kWithinTicks = 30;

// The change count when the current object was entered: a handler that went elsewhere since
// ends the tracking.
SInt16 enteredchange = 0;

// The list is kept with the index because card and background objects are numbered separately, so
// index 2 alone could mean either.
struct underobject {
  SInt16 index = -1;
  Handle spots = nullptr;
};

// Later entries win, so a list of three is tested as 2, 1, 0. An empty list starts at -1 and
// answers -1.
SInt16 topmost(Handle spots, Point pt) {
  for (SInt16 i = SInt16(countof<spot>(spots) - 1); i >= 0; --i)
    if (lowinspot(recordsof<spot>(spots) + i, pt)) return i;
  return -1;
}

// The open field of this window is tried first, then the card's objects unless the background is
// being edited, then the background's.
underobject objectat(Point pt) {
  const wind& current = mainglobals.current;
  if (mainglobals.openfield >= 0 && mainglobals.openfieldwindow == current.window &&
      ptinspot(mainglobals.openfieldspots, mainglobals.openfield, pt))
    return {mainglobals.openfield, mainglobals.openfieldspots};
  if (!current.editingbackground && current.cardspots)
    if (const SInt16 i = topmost(current.cardspots, pt); i >= 0) return {i, current.cardspots};
  if (current.backspots)
    if (const SInt16 i = topmost(current.backspots, pt); i >= 0) return {i, current.backspots};
  return {};
}

void record(const underobject& o) {
  mainglobals.mouseobject = o.index;
  mainglobals.mouseobjectlist = o.spots;
  mainglobals.mouseobjectwindow = mainglobals.current.window;
  enteredchange = mainglobals.changecount;
}

void leave() {
  objectcursor(tokenmouseleave);
  sendmous(tokenmouseleave);
}

void enter() {
  objectcursor(tokenmouseenter);
  sendmous(tokenmouseenter);
}

short untrack() {
  cleartooltip();
  mainglobals.mouseobject = -1;
  return 0;
}

// The object's "ToolTip", at most 255 characters.
void tiptext(const spot& s, Str255 out) {
  // Set first, so that both early returns leave an empty string.
  out[0] = 0;
  SInt16 index = 0;
  static const unsigned char kToolTip[] = "\x07ToolTip";
  if (!findprop(s.userprops, &index, kToolTip)) return;
  const Handle value = recordsof<uprop>(s.userprops)[index].value;
  if (value == nullptr) return;
  SetPascal(out, std::string_view(*value, size_t(GetHandleSize(value))));
}

}  // namespace

short sendmous(SInt16 token) {
  if (mainglobals.mouseobject < 0 || mainglobals.current.tool != toolbrowse ||
      mainglobals.changecount != enteredchange || mainglobals.inbackground)
    return untrack();
  WindowRef window = mainglobals.mouseobjectwindow;
  wind entry{};
  // The entry itself is not used; the lookup only shows whether a window other than the current
  // one is still listed.
  if (window != mainglobals.current.window && !getwind(window, &entry)) {
    mainglobals.mouseobject = -1;
    return 0;
  }
  const SInt16 index = mainglobals.mouseobject;
  Handle spots = mainglobals.mouseobjectlist;
  if (spots == nullptr || index >= countof<spot>(spots)) return untrack();
  if (token == tokenmouseleave) cleartooltip();
  if (token == tokenmouseenter && mainglobals.allowtooltips) {
    Str255 text;
    tiptext(recordsof<spot>(spots)[index], text);
    preparetooltip(text);
  }
  // Tool tips are dealt with above this test, so they are cleared or prepared even when messages
  // are switched off.
  if (!mainglobals.allowmousemessages) return 0;
  Str255 message;
  switch (token) {
    case tokenmouseleave:
      // Cleared before the send, so a nested call from the handler finds no object. The send below
      // uses the local index.
      mainglobals.mouseobject = -1;
      CopyCStringToPascal("mouseLeave", message);
      break;
    case tokenmousewithin: CopyCStringToPascal("mouseWithin", message); break;
    case tokenmouseenter: CopyCStringToPascal("mouseEnter", message); break;
    default: {
      const unsigned char* name = tokentostring(token);
      SetPascal(message, name ? PascalView(name) : std::string_view());
    }
  }
  const short result = spotsend(0, spots, index, message, window);
  return result == kPass ? 0 : result;
}

void mousemoved(Point pt) {
  const UInt32 now = TickCount();
  if (now < mainglobals.nextmousecheck) return;
  mainglobals.nextmousecheck = now + UInt32(mainglobals.mousecheckticks);
  if (!mainglobals.lockcursor) curscase(pt);
  if (!mainglobals.allowmousemessages || mainglobals.current.tool != toolbrowse) return;
  Rect interior{};
  lowgetinterior(&interior);
  // A point outside the interior counts as finding nothing, which leads to leave.
  const underobject found = PtInRect(pt, &interior) ? objectat(pt) : underobject{};
  if (found.index < 0) {
    leave();
    return;
  }
  if (mainglobals.mouseobject < 0) {
    record(found);
    enter();
    return;
  }
  if (found.index != mainglobals.mouseobject || found.spots != mainglobals.mouseobjectlist ||
      mainglobals.current.window != mainglobals.mouseobjectwindow) {
    // Without this restamp, sendmous would drop the leave message if the count had moved since
    // entry. The comparison after the send then sees only changes made during the leave step.
    enteredchange = mainglobals.changecount;
    objectcursor(tokenmouseleave);
    // No object is tracked at this point, so after an early return the next check that finds one
    // enters it afresh.
    if (sendmous(tokenmouseleave) != 0 || mainglobals.changecount != enteredchange) return;
    record(found);
    enter();
    return;
  }
  // The test is strict: after a message at tick 1000, tick 1030 sends nothing and 1031 does.
  if (mainglobals.allowmousewithin && now - mainglobals.lastmousewithin > kWithinTicks) {
    enteredchange = mainglobals.changecount;
    mainglobals.lastmousewithin = now;
    sendmous(tokenmousewithin);
  }
}
