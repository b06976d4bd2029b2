// The twelve location properties: views of the rectangle of a spot, a window, a background or the
// message box, read and set, and the pointer's location set.
#include "properties/locationproperties.h"

#include <algorithm>

#include "commands/statementparts.h"
#include "platform/gui/cursors.h"
#include "platform/gui/windowconstraint.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "properties/objectproperty.h"
#include "properties/propertyconverters.h"
#include "properties/sethead.h"
#include "properties/windowrestriction.h"
#include "render/mapspot.h"
#include "render/redraw.h"
#include "render/screenlock.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "shell/anchoring.h"
#include "shell/cardchangeroutes.h"
#include "shell/currentwindow.h"
#include "shell/globals.h"
#include "shell/messagebox.h"
#include "shell/windowkinds.h"
#include "shell/windowmanagement.h"
#include "store/fatal.h"
#include "store/memoryguard.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "textengine/txrecord.h"
#include "values/conversions.h"
#include "values/fred.h"

namespace {

// Reads and sets the location properties as views of one rectangle. proploc picks the rectangle by
// the kind of object, and rectoresult takes the asked part from it. setloc finds the target, reads
// the value with readplace, and only then resolves the object again for movespot or movewindow.
// The message box and the pointer have no descriptor; they are recognised from the atoms after
// dofront has failed. Spots, windows and the box share moved, which works out the new rectangle
// before anything changes.
constexpr short kErrBadObject = 2;
constexpr short kErrToExpected = 7;
constexpr short kErrNoMemory = 37;
constexpr short kErrReadOnly = 65;
constexpr short kErrEmptyRect = 66;
constexpr short kErrRestricted = 177;
constexpr short kErrOutOfRange = 209;
constexpr SInt16 kCursorWord = 4080;

bool pointtoken(SInt16 token) {
  return token == tkloc || token == tktopleft || token == tktopright || token == tkbotleft || token == tkbotright;
}

// The message box: after `of` an optional `the`, `msg`, an optional `window` or `box`.
bool messagebox(const atom* of, long* count) {
  // The count includes `of`: `of the msg box` gives 4, so of[4] is the atom after the reference.
  const atom* at = of + 1;
  if (at->token == tkthe) ++at;
  if (at->token != tkmessage) return false;
  ++at;
  if (at->token == tkwindow || at->token == tkbox) ++at;
  *count = long(at - of);
  return true;
}

// Zero and negative sides both count as empty.
bool emptyrect(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

short windowrect(const objread& d, Rect* r) {
  // proploc and movewindow both get the rectangle here, so a restricted window is refused reading
  // and setting alike.
  if (windowrestricted() != 0) return kErrRestricted;
  *r = recordsof<windowobject>(d.location.windowrecord)->rect;
  return 0;
}

// The value of a location token.
struct newplace {
  // readplace fills only what the token needs: h and v for a point, rect for tkrect, n for the
  // others. The rest stays zero.
  long h = 0, v = 0, n = 0;
  Rect rect{};
};

short readplace(hier* context, atom* at, const char* source, Handle variables, SInt16 token, long* used,
                newplace* out) {
  if (pointtoken(token)) {
    SInt32 h = 0, v = 0;
    const short err = getlongloc(context, at, source, variables, used, &h, &v);
    out->h = h;
    out->v = v;
    return err;
  }
  if (token == tkrect) return getrect(context, at, source, variables, used, &out->rect);
  fred value{};
  if (const short err = expression(context, at, source, variables, used, &value)) return err;
  SInt32 n = 0;
  const short err = fredtolong(&value, &n);
  disposfred(&value);
  out->n = n;
  return err;
}

// The rectangle the token makes of `from`; 209 when an edge leaves the 16-bit plane.
short moved(SInt16 token, const newplace& place, Rect from, Rect* to) {
  // A whole rectangle already has 16-bit edges, so it needs no range check.
  if (token == tkrect) {
    *to = place.rect;
    return 0;
  }
  if (!makearect(token, place.h, place.v, place.n, &from)) return kErrOutOfRange;
  *to = from;
  return 0;
}

// Lines, and polygons moved whole or given a rectangle without negative sides, may be empty.
bool mayempty(const spot& s, SInt16 token, const Rect& r) {
  if (s.type == styleline) return true;
  if (s.type != stylepolygon && s.type != stylepolygonbutton) return false;
  // With tkrect a polygon may become 10,10,10,40, which has no width, but not 20,10,10,40. Setting
  // its width to 0 is refused.
  return token == tkloc || (token == tkrect && r.right >= r.left && r.bottom >= r.top);
}

short movespot(objread& d, SInt16 token, const newplace& place) {
  const spot& s = namedspot(d);
  Rect before{}, to{};
  // The old area has to be measured before mapspot changes the spot; the redraw below needs both
  // areas.
  calcspot(d.spotlist, d.spotindex, &before);
  if (const short err = moved(token, place, s.rect, &to)) return err;
  if (emptyrect(to) && !mayempty(s, token, to)) return kErrEmptyRect;
  if (s.type == stylebitmap) {
    UInt32 size = 0;
    SInt16 rowbytes = 0;
    calcsizewidth(s.textfont != 0 ? 8 : 1, &to, &size, &rowbytes);
    // Tested before mapspot, so a bitmap too large for memory is refused while the spot still has
    // its old rectangle.
    if (nomemory(Size(size)) != 0) return kErrNoMemory;
  }
  mapspot(d.spotlist, d.spotindex, &to, 0);
  spotchanged(d);
  wind open{};
  if (spotonscreen(d, &open)) {
    Rect after{};
    calcspot(d.spotlist, d.spotindex, &after);
    if (after.top != before.top || after.left != before.left || after.bottom != before.bottom ||
        after.right != before.right)
      redrawunion(&open, before, after);
  }
  return 0;
}

short movewindow(objread& d, SInt16 token, const newplace& place) {
  Rect from{}, to{};
  if (const short err = windowrect(d, &from)) return err;
  if (const short err = moved(token, place, from, &to)) return err;
  limitrect(&to);
  limitrectoback(&to, &d.location);
  if (token == tkwidth || token == tkheight) {
    // The limited size is centred again on the old centre.
    const SInt16 width = SInt16(to.right - to.left), height = SInt16(to.bottom - to.top);
    // A window from 100 to 300 with a limited width of 150 keeps its centre 200 and runs from 125
    // to 275.
    to.left = SInt16(((from.left + from.right) >> 1) - (width >> 1));
    to.right = SInt16(to.left + width);
    to.top = SInt16(((from.top + from.bottom) >> 1) - (height >> 1));
    to.bottom = SInt16(to.top + height);
  }
  // The rectangle is stored whether or not the window is open; an open window is also moved and
  // redrawn.
  recordsof<windowobject>(d.location.windowrecord)->rect = to;
  checkerr(changevir(d.location.project, d.location.windowstoreid));
  if (d.location.window != nullptr) {
    // The window, its spots and its frame are all brought up to date under the lock, so the flush
    // comes after the last of them.
    lockscreen();
    rectowind(&to, d.location.window);
    resizespots(&d.location, anchorall, 0, 0);
    if (cardchangehooks.drawframe) cardchangehooks.drawframe(d.location.window);
    if (unlockscreen()) QDFlushPortBuffer(GetWindowPort(d.location.window), nullptr);
  }
  return 0;
}

// The box moves and sizes on the screen, its text line follows the new width, and it is drawn.
short movemessagebox(SInt16 token, const newplace& place) {
  const WindowRef box = mainglobals.msgwindow;
  Rect from{}, to{};
  windtorect(box, &from);
  if (const short err = moved(token, place, from, &to)) return err;
  if (emptyrect(to)) return kErrEmptyRect;
  if (box == nullptr) return 0;
  rectowind(&to, box);
  ConstrainWindowToScreen(box, kWindowStructureRgn, kWindowConstrainMoveRegardlessOfFit);
  if (TXHandle rec = messagerecord()) {
    // The destination and the view rectangle both get this right edge; their other edges stay as
    // read.
    const SInt32 width = to.right - to.left;
    LongRect r{};
    TXGetDestRect(&r, rec);
    r.right = width;
    TXSetDestRect(&r, rec);
    TXGetViewRect(&r, rec);
    r.right = width;
    TXSetViewRect(&r, rec);
  }
  redrawmes();
  return 0;
}

short movepointer(SInt16 token, const newplace& place) {
  if (token != tkloc) return kErrReadOnly;
  // Point holds the vertical coordinate first, so v goes before h. A move the system refuses
  // answers 65, like the tokens other than tkloc.
  return MovePointerTo(Point{SInt16(place.v), SInt16(place.h)}) == noErr ? 0 : kErrReadOnly;
}

}  // namespace

short proploc(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  const SInt16 token = atoms[0].token == tkthe ? atoms[1].token : atoms[0].token;
  objread d{};
  const short parsed = propertyobject(context, atoms, source, variables, used, &d);
  // 5 is passed on as it is. Any other error may only mean that the words name the message box, so
  // that is tried before the error is given.
  if (parsed == 5) return parsed;
  if (parsed != 0) {
    long count = 0;
    atom* of = afterpropertyword(atoms);
    if (!messagebox(of, &count)) return kErrBadObject;
    *used = long(of - atoms) + count;
    Rect box{};
    windtorect(mainglobals.msgwindow, &box);
    return rectoresult(token, &box, value);
  }
  Rect r{};
  short err = 0;
  switch (d.kind) {
    case refspot: r = namedspot(d).rect; break;
    case refwindow: err = windowrect(d, &r); break;
    case refbackground: {
      const back* b = recordsof<back>(d.location.backrecord);
      // Rect is ordered top, left, bottom, right, so the height comes first: a card 640 wide and
      // 480 high gives right 640 and bottom 480.
      r = Rect{0, 0, b->cardheight, b->cardwidth};
      break;
    }
    default: err = kErrBadObject; break;
  }
  // r is a copy, so it can still be used after writeobj, which is also due when the kind was
  // refused.
  writeobj(&d);
  return err != 0 ? err : rectoresult(token, &r, value);
}

short setloc(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token) {
  objread d{};
  long used = 0;
  // This pass finds the target and, in used, where the value starts. The object is changed only
  // through the second dofront below, which writeobj follows.
  short err = dofront(context, atoms, source, variables, &used, &d, 0);
  atom* of = afterpropertyword(atoms);
  long count = 0;
  const bool box = err != 0 && err != 5 && messagebox(of, &count);
  const bool pointer = err != 0 && err != 5 && of[1].token == kCursorWord;
  if (err != 0 && !box && !pointer) return err;
  if (box || pointer) {
    // count: the atoms from `of` through the object words, so `to` stands at of[count].
    if (pointer) count = 2;
    if (of[count].token != tkto) return kErrToExpected;
    // used now points past `to`: in `the loc of msg to`, `of` is atom 2 and count is 2, so the
    // value starts at atom 5.
    used = long(of - atoms) + count + 1;
  }
  newplace place;
  long valueused = 0;
  if ((err = readplace(context, atoms + used, source, variables, token, &valueused, &place)) != 0) return err;
  // Words left after the value are refused before anything has moved.
  if (!statementends(atoms[used + valueused].token)) return kErrWordsLeft;
  if (pointer) return movepointer(token, place);
  if (box) return movemessagebox(token, place);
  if ((err = dofront(context, atoms, source, variables, &used, &d, 1)) != 0) return err;
  switch (d.kind) {
    case refspot: err = movespot(d, token, place); break;
    case refwindow: err = movewindow(d, token, place); break;
    default: err = kErrBadObject; break;
  }
  // putdowneditors needs the descriptor after writeobj, which gets d by address, so a copy is
  // kept. It runs only when a spot was moved without error.
  const objread held = d;
  writeobj(&d);
  return err != 0 || held.kind != refspot ? err : putdowneditors(held, true);
}
