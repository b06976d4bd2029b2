// The size properties: a background's card size and a window's size, set within the window limits,
// and the store's length, free bytes and a card's background read.
#include "properties/locationproperties.h"

#include "commands/statementparts.h"
#include "platform/core/memory.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "properties/objectproperty.h"
#include "properties/propertyconverters.h"
#include "properties/sethead.h"
#include "properties/windowrestriction.h"
#include "render/cardgeometry.h"
#include "render/effectroutes.h"
#include "render/redraw.h"
#include "render/screenlock.h"
#include "script/atom.h"
#include "shell/anchoring.h"
#include "shell/cardchangeroutes.h"
#include "shell/currentwindow.h"
#include "shell/globals.h"
#include "shell/windowkinds.h"
#include "shell/windowmanagement.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/projectrecord.h"
#include "store/reftexts.h"
#include "values/fred.h"
#include "values/fredbuilders.h"

namespace {

// Reads sizes through propsize, which resolves one object, picks the answer by property token and
// releases the object at a single exit. Setting goes through sethesize: it counts the head,
// evaluates the two numbers with no object held, checks their range and only then resolves the
// object for backsize or windowsize. Those two write the records in memory, pass each changed
// record to changevir and update the window if it is open.
constexpr short kErrBadObject = 2;
constexpr short kErrNoCard = 51;
constexpr short kErrNotABackground = 60;
constexpr short kErrNotAWindow = 61;
constexpr short kErrEmptySize = 66;
constexpr short kErrRestricted = 177;
constexpr short kErrTooLarge = 209;
namespace token {
inline constexpr SInt16 backsize = 4044, freesize = 4124, owner = 4199, size = 4258, windowsize = 4313;
}

short storenumber(SInt16 which, const objread& d, fred* value) {
  // All four kinds lead to the same project header, so the size of a card is the length of the
  // whole store, not of the card.
  const bool stored = d.kind == refcard || d.kind == refbackground || d.kind == refwindow || d.kind == refproject;
  if (!stored || d.location.project == nullptr) return kErrBadObject;
  const starheader& h = d.location.project->header;
  return longtonewfred(which == token::size ? h.storelength : h.freebytes, value);
}

short owner(const objread& d, fred* value) {
  if (d.kind != refcard) return kErrNoCard;
  Handle text = NewHandle(0);
  if (text == nullptr) return 37;
  // The handle starts with no bytes, so its size is taken only after buildbackid has filled it.
  buildbackid(&d, tklong, text);
  const short err = charstonewfred(*text, GetHandleSize(text), value);
  DisposeHandle(text);
  return err;
}

// Moves the open window to its stored rectangle with the objects that follow its edges.
void placewindow(wind& entry, const Rect& r, bool showcard) {
  // A closed window has nothing to move; the stored rectangle is all that changes.
  if (entry.window == nullptr) return;
  // The lock spans the move, the objects and the frame, so a return added before unlockscreen
  // would have to unlock first.
  lockscreen();
  Rect placed = r;
  rectowind(&placed, entry.window);
  resizespots(&entry, anchorall, 0, 0);
  if (cardchangehooks.drawframe) cardchangehooks.drawframe(entry.window);
  const bool metal = recordsof<windowobject>(entry.windowrecord)->style == windowstylemetal;
  if (showcard && effecthooks.draweffect) effecthooks.draweffect(metal ? 1 : 0, nullptr);
  if (unlockscreen()) QDFlushPortBuffer(GetWindowPort(entry.window), nullptr);
}

short backsize(objread& d, short w, short h) {
  if (d.kind != refbackground) return kErrNotABackground;
  // Both sides are already within 1 to 32767, checked by sethesize. The size goes into the
  // background's record before limitrectoback runs, because the location passed there leads to
  // that record. Two records change, hence the two changevir calls.
  back* b = recordsof<back>(d.location.backrecord);
  b->cardwidth = w;
  b->cardheight = h;
  checkerr(changevir(d.location.project, d.location.backstoreid));
  windowobject* object = recordsof<windowobject>(d.location.windowrecord);
  limitrectoback(&object->rect, &d.location);
  checkerr(changevir(d.location.project, d.location.windowstoreid));
  if (d.location.window != nullptr && cardchangehooks.drawframe) cardchangehooks.drawframe(d.location.window);
  return 0;
}

short windowsize(objread& d, short w, short h) {
  if (d.kind != refwindow) return kErrNotAWindow;
  if (windowrestricted() != 0) return kErrRestricted;
  windowobject* object = recordsof<windowobject>(d.location.windowrecord);
  // The top left corner stays in place: a window at left 10, top 50 set to 300,200 gets right 310
  // and bottom 250.
  Rect r{object->rect.top, object->rect.left, SInt16(object->rect.top + h), SInt16(object->rect.left + w)};
  limitrect(&r);
  limitrectoback(&r, &d.location);
  // The record takes the rectangle after both limits, so a size read back can differ from the one
  // asked for.
  object->rect = r;
  placewindow(d.location, r, d.location.window != nullptr && IsWindowVisible(d.location.window));
  checkerr(changevir(d.location.project, d.location.windowstoreid));
  return 0;
}

}  // namespace

short propsize(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  // The token is taken from the atoms themselves, one further on when `the` comes first; it
  // selects the case below.
  const SInt16 which = atoms[0].token == tkthe ? atoms[1].token : atoms[0].token;
  objread d{};
  if (const short err = propertyobject(context, atoms, source, variables, used, &d)) return err;
  // Stands for a token without a case below.
  short err = kErrBadObject;
  switch (which) {
    case token::owner: err = owner(d, value); break;
    case token::backsize: {
      if (d.kind != refbackground) {
        err = kErrNotABackground;
        break;
      }
      const back* b = recordsof<back>(d.location.backrecord);
      err = loctonewfred(b->cardwidth, b->cardheight, value);
      break;
    }
    case token::size:
    case token::freesize: err = storenumber(which, d, value); break;
    case token::windowsize: {
      // Here the restriction is tested before the kind, so a restricted window gives 177 even for
      // an object that is no window; windowsize tests in the other order and gives 61.
      if (windowrestricted() != 0) {
        err = kErrRestricted;
      } else if (d.kind != refwindow) {
        err = kErrNotAWindow;
      } else {
        // The stored rectangle is read, not the one on screen, so a closed window answers too.
        const Rect& r = recordsof<windowobject>(d.location.windowrecord)->rect;
        err = loctonewfred(r.right - r.left, r.bottom - r.top, value);
      }
      break;
    }
    default: break;
  }
  // Each case breaks instead of returning so that the object is released here.
  writeobj(&d);
  return err;
}

short sethesize(hier* context, atom* atoms, const char* source, Handle variables, SInt16 which) {
  objread d{};
  long used = 0;
  // Nothing stays resolved after this call, so the returns up to the second dofront need no
  // writeobj.
  if (const short err = dofront(context, atoms, source, variables, &used, &d, 0)) return err;
  // Kept in 32 bits until the range is checked; a cast to short before that could turn 65636 into
  // 100.
  SInt32 w = 0, h = 0;
  long valueused = 0;
  short err = getlongloc(context, atoms + used, source, variables, &valueused, &w, &h);
  if (err == 0 && !statementends(atoms[used + valueused].token)) err = kErrWordsLeft;
  if (err != 0) return err;
  // A side that 16 bits cannot hold is refused, and so is one below 1, which makes no window or
  // background whatever its sign.
  if (w > 32767 || h > 32767) err = kErrTooLarge;
  else if (w < 1 || h < 1) err = kErrEmptySize;
  // The object is resolved even when the size was refused, so an error from the object is reported
  // before 209 or 66. For 40000,0 the result is 209, because the upper limit is tested first.
  if (const short again = dofront(context, atoms, source, variables, &used, &d, 1)) return again;
  if (err == 0) err = which == token::backsize ? backsize(d, short(w), short(h)) : windowsize(d, short(w), short(h));
  writeobj(&d);
  return err;
}
