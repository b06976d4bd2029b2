// The grab command: the card's content or one object dragged with the mouse while the button
// stays down, optionally kept inside a rectangle.
#include "commands/grab.h"

#include <algorithm>
#include <cstring>

#include "commands/periodicwork.h"
#include "commands/statementparts.h"
#include "platform/core/clock.h"
#include "platform/core/pstring.h"
#include "platform/gui/controls.h"
#include "platform/gui/cursors.h"
#include "platform/gui/events.h"
#include "properties/objectproperty.h"
#include "properties/propertyconverters.h"
#include "render/cardgeometry.h"
#include "render/mapspot.h"
#include "render/redraw.h"
#include "render/spotgeometry.h"
#include "script/atom.h"
#include "script/controlcodes.h"
#include "script/messagesend.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"

namespace {

constexpr short kErrEmptyBound = 66;
constexpr SInt16 kGrabCursor = 1503;
constexpr UInt32 kMediaTicks = 5;

bool emptyrect(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

void offset(Rect* r, SInt16 dh, SInt16 dv) {
  r->left = SInt16(r->left + dh);
  r->right = SInt16(r->right + dh);
  r->top = SInt16(r->top + dv);
  r->bottom = SInt16(r->bottom + dv);
}

// The periodic work a drag keeps alive: flushes every pass, sounds and movies now and then.
struct dragclock {
  UInt32 served = TickCount();
  void tick() {
    const UInt32 now = TickCount();
    flushwhenpending(now);
    if (now - served <= kMediaTicks) return;
    served = now;
    servemedia(now);
  }
};

void grabcursor() {
  if (mainglobals.lockcursor != 0) return;
  if (CursHandle hand = GetCursor(kGrabCursor)) SetCursor(*hand);
}

// Where the press was made, or where the drag stands when it was followed already: the engine may
// read the press after the mouse went on.
Point startpoint() {
  Point start{};
  GetTrackedMouse(&start);
  return start;
}

// The mouse's step when it moved since *last (kept there): false while it stands still.
bool moved(Point step, Point* last) {
  if (step.h == last->h && step.v == last->v) return false;
  *last = step;
  return true;
}

// The card's content dragged: the scroll position follows the mouse, pinned to bound when given.
short grabcontent(const Rect* bound) {
  wind& entry = mainglobals.current;
  grabcursor();
  const Point start = startpoint();
  Point last = start;
  const SInt32 h0 = entry.hscroll ? GetControl32BitValue(entry.hscroll) : 0;
  const SInt32 v0 = entry.vscroll ? GetControl32BitValue(entry.vscroll) : 0;
  dragclock clock;
  Point step{};
  while (TrackMouse(&step)) {
    clock.tick();
    if (!moved(step, &last)) continue;
    SInt32 h = h0 - (last.h - start.h), v = v0 - (last.v - start.v);
    if (bound != nullptr) {
      h = emptyrect(*bound) ? h0 : std::clamp<SInt32>(h, bound->left, bound->right);
      v = emptyrect(*bound) ? v0 : std::clamp<SInt32>(v, bound->top, bound->bottom);
    }
    if (entry.hscroll) SetControl32BitValue(entry.hscroll, h);
    if (entry.vscroll) SetControl32BitValue(entry.vscroll, v);
    if (entry.window == nullptr) continue;
    clipdown();
    clipup();
    drawframe(entry.window);
  }
  return 0;
}

// One step of an object drag: the object placed at r; with msg, mouseStillDown is sent and a
// handler that exits to the top puts it back. A positive send result ends the drag.
short placeobject(objread& d, const Rect& r, bool msg, UInt32 serial) {
  Rect before{};
  calcspot(d.spotlist, d.spotindex, &before);
  const Rect was = namedspot(d).rect;
  mapspot(d.spotlist, d.spotindex, &r, 1);
  if (msg && mainglobals.current.serial == serial) {
    Str255 message;
    SetPascal(message, "mouseStillDown");
    const short sent = spotsend(kLockOrdinary, d.spotlist, d.spotindex, message, d.location.window);
    if (sent > 0) return sent;
    if (sent == kExitToTop) mapspot(d.spotlist, d.spotindex, &was, 1);
  }
  spotchanged(d);
  Rect after{};
  calcspot(d.spotlist, d.spotindex, &after);
  wind open{};
  if (std::memcmp(&before, &after, sizeof before) != 0 && spotonscreen(d, &open)) redrawunion(&open, before, after);
  return 0;
}

short grabobject(objread& d, const Rect* bound, bool msg) {
  Rect startrect = namedspot(d).rect;
  Rect box{};
  if (bound != nullptr) {
    box = *bound;
    Rect placed = startrect;
    clampRect(&box, &placed);
    if (const short err = placeobject(d, placed, false, 0)) return err;
    startrect = placed;
  }
  grabcursor();
  const Point start = startpoint();
  Point last = start;
  const UInt32 serial = mainglobals.current.serial;
  dragclock clock;
  Point step{};
  while (TrackMouse(&step)) {
    clock.tick();
    if (!moved(step, &last)) continue;
    Rect r = startrect;
    offset(&r, SInt16(last.h - start.h), SInt16(last.v - start.v));
    if (bound != nullptr) clampRect(&box, &r);
    if (const short err = placeobject(d, r, msg, serial)) return err;
  }
  return 0;
}

}  // namespace

void clampRect(Rect* bound, Rect* object) {
  const SInt16 width = SInt16(object->right - object->left), height = SInt16(object->bottom - object->top);
  if (bound->right - bound->left < width) {
    bound->left = SInt16(bound->left + ((bound->right - bound->left - width) >> 1));
    bound->right = SInt16(bound->left + width);
  }
  if (bound->bottom - bound->top < height) {
    bound->top = SInt16(bound->top + ((bound->bottom - bound->top - height) >> 1));
    bound->bottom = SInt16(bound->top + height);
  }
  if (object->left < bound->left) offset(object, SInt16(bound->left - object->left), 0);
  if (object->top < bound->top) offset(object, 0, SInt16(bound->top - object->top));
  if (object->right > bound->right) offset(object, SInt16(bound->right - object->right), 0);
  if (object->bottom > bound->bottom) offset(object, 0, SInt16(bound->bottom - object->bottom));
}

short comgrab(hier* context, atom* atoms, const char* source, Handle variables) {
  atom* at = atoms + 1;
  if (statementends(at->token)) return grabcontent(nullptr);
  Rect bound{};
  long used = 0;
  if (at->token == tkwithin) {
    if (const short err = getrect(context, at + 1, source, variables, &used, &bound)) return err;
    return grabcontent(&bound);
  }
  objread d{};
  if (scanobj(context, at, source, variables, &used, &d) != 0) return 0;
  if (d.kind != refspot || d.location.window == nullptr || d.location.window != mainglobals.current.window) {
    writeobj(&d);
    return 0;
  }
  at += used;
  const bool msg = at->token == tkwith && at[1].token == tkmessage;
  if (msg) at += 2;
  bool within = false;
  short err = 0;
  if (at->token == tkwithin) {
    within = true;
    err = getrect(context, at + 1, source, variables, &used, &bound);
    if (err == 0 && emptyrect(bound)) err = kErrEmptyBound;
  }
  if (err == 0) err = grabobject(d, within ? &bound : nullptr, msg);
  writeobj(&d);
  return err;
}
