// Scroll of windows and fields, the maximum scroll of a text field, a background's offset.
#include "properties/scrollproperties.h"

#include <algorithm>

#include "commands/statementparts.h"
#include "fields/fieldediting.h"
#include "fields/fieldgeometry.h"
#include "fields/fieldscroll.h"
#include "platform/gui/controls.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/lists.h"
#include "platform/gui/windowports.h"
#include "properties/objectproperty.h"
#include "properties/propertyconverters.h"
#include "properties/sethead.h"
#include "properties/windowrestriction.h"
#include "render/economyflush.h"
#include "render/redraw.h"
#include "render/spotgeometry.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "shell/cardchangeroutes.h"
#include "shell/fieldflags.h"
#include "shell/currentwindowscope.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/fieldtext.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "textengine/editing/txupdate.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/fredbuilders.h"
#include "values/objectpredicates.h"

namespace {

constexpr short kErrWrongKind = 2;
constexpr short kErrNoRecord = 1;
constexpr short kErrMissingCoordinate = 39;
constexpr short kErrWindowClosed = 61;
constexpr short kErrNotThisStyle = 98;
constexpr short kErrRestricted = 177;
constexpr SInt16 kWithoutWord = 11375;
constexpr SInt16 kBufferingWord = 11027;
// Keeps a list's scroll within the 16-bit row numbers that LScroll takes.
constexpr SInt32 kMostListRows = 32000;

bool scrollingfield(const spot& s) { return s.type == styletextfield2 || s.type == stylelistfield2; }

// The text record the field shows with: the open field's, else its own live one.
TXHandle textrecord(const objread& d) {
  if (readisfield(&d)) return mainglobals.openfieldrec;
  return getreadwerec(&d);
}

// A record made from the spot for measuring; the destination follows the stored scroll.
TXHandle measuringrecord(spot& s) {
  // The record belongs to the caller, who disposes of it with TXDispose; null means it could not
  // be made. For a field that does not wrap, the flag and the hook must be in place before
  // TXCalText, which breaks the lines again; without that the height would be that of wrapped
  // text.
  LongRect dest{}, view{};
  ldestview(&s, &dest, &view);
  TXHandle rec = createwerec(&s, &dest, &view);
  if (rec != nullptr && (s.flags & spotflagnowrap) != 0) {
    SetDontWrapFlag(rec, 1);
    TXInstallCrOnlyHook(rec);
    TXCalText(rec);
  }
  return rec;
}

SInt32 topmargin(const spot& s) {
  SInt16 margins[4]{};
  fldmargins(&s, margins);
  return margins[0];
}

// How far the text reaches past the usable view: 0 when it fits.
SInt32 mostscroll(const spot& s, TXHandle rec) {
  SInt16 margins[4]{};
  fldmargins(&s, margins);
  LongRect dest{}, view{}, unused{};
  ldestview(&s, &unused, &view);
  TXGetDestRect(&dest, rec);
  // The top and bottom margins are taken off the view because text does not use them. With a text
  // height of 500, a view of 200 and margins of 4 and 4, the result is 500 - 192 = 308; a text 150
  // high gives 0.
  return std::max<SInt32>((dest.bottom - dest.top) - (view.bottom - view.top - margins[0] - margins[2]), 0);
}

// A window's entry when it is open; 61 when not, 177 while the current window is restricted.
short openwindow(const objread& d, wind* open) {
  // The restriction is tested first, so a restricted state gives 177 even for a window that is
  // closed.
  if (windowrestricted() != 0) return kErrRestricted;
  if (d.location.window == nullptr || getwind(d.location.window, open) == 0) return kErrWindowClosed;
  return 0;
}

// A point value for the scroll bars: not a point gives 2, negative coordinates become 0.
short readscrollpoint(hier* context, atom* at, const char* source, Handle variables, short* h, short* v) {
  long used = 0;
  const short err = getloc(context, at, source, variables, &used, h, v);
  if (err != 0) return err == kErrMissingCoordinate ? kErrWrongKind : err;
  *h = std::max<short>(*h, 0);
  *v = std::max<short>(*v, 0);
  return statementends(at[used].token) ? 0 : kErrWordsLeft;
}

// The scroll bars moved with the port's origin taken back and set again.
void setwindowscroll(WindowRef window, const wind& entry, short h, short v) {
  modedown(window);
  // A window may have one bar, both or neither, and a missing one is skipped. No upper limit is
  // applied to the values here.
  if (entry.hscroll != nullptr) SetControl32BitValue(entry.hscroll, h);
  if (entry.vscroll != nullptr) SetControl32BitValue(entry.vscroll, v);
  modeup(window);
}

// The point after the property's object, the object read again (the point's expression may have
// moved) and its window's card scrolled to the point with the window's entry current, the frame
// drawn again. The descriptor stays the caller's to release.
short scrolltopoint(hier* context, atom* atoms, const char* source, Handle variables, long used, objread& d) {
  short h = 0, v = 0;
  // The point must be read before the second dofront, which writes `used` again; until then `used`
  // leads to the atom where the point starts.
  if (const short err = readscrollpoint(context, atoms + used, source, variables, &h, &v)) return err;
  writeobj(&d);
  if (const short err = dofront(context, atoms, source, variables, &used, &d, 1)) return err;
  // While this scope lives, `mainglobals.current` is the entry of the object's window, and
  // setwindowscroll and the frame drawing depend on that. If the window has no entry, nothing is
  // scrolled and the statement still returns 0.
  const currentwindowscope shown(d.location.window, true);
  if (shown.found()) {
    setwindowscroll(d.location.window, mainglobals.current, h, v);
    if (cardchangehooks.drawframe) cardchangehooks.drawframe(d.location.window);
  }
  return 0;
}

short scrollwindow(hier* context, atom* atoms, const char* source, Handle variables, long used, objread& d) {
  wind open{};
  // The entry fetched here serves only as a check. The scrolling uses the one made current later,
  // after the point's expression has run.
  if (const short err = openwindow(d, &open)) return err;
  return scrolltopoint(context, atoms, source, variables, used, d);
}

// The field's text scrolled in place by the difference and its bar brought up to date.
void scrollinplace(const objread& d, const wind& open, TXHandle rec, SInt32 difference) {
  // Scrolling draws into the field's window, so that window's port is made current and the earlier
  // one put back at the end. The flush shows the moved text and bar at once.
  GrafPtr port = nullptr;
  GetPort(&port);
  SetPort(GetWindowPort(open.window));
  SetTXRecDirtyFlag(rec, 1);
  TXScroll(0, difference, rec);
  updatewescrollbar(d.spotlist, d.spotindex, nullptr, nullptr, nullptr, rec);
  EconomyFlush(GetWindowPort(open.window), nullptr);
  SetPort(port);
}

// The field redrawn at its new scroll; a text record's destination follows it.
void redrawscrolled(const objread& d, TXHandle rec, SInt32 scroll) {
  spot& s = namedspot(d);
  invalspot(d.spotlist, d.spotindex);
  if (s.type == styletextfield2 && rec != nullptr) {
    LongRect dest{}, view{}, unused{};
    TXGetDestRect(&dest, rec);
    ldestview(&s, &unused, &view);
    // The height is kept and only the position moves: with the view's top at 100, a margin of 4
    // and a scroll of 30, the top becomes 74, and a text 500 high ends at 574. List fields and
    // fields without a record skip this and are just drawn again.
    const SInt32 height = dest.bottom - dest.top;
    dest.top = view.top + topmargin(s) - scroll;
    dest.bottom = dest.top + height;
    TXSetDestRect(&dest, rec);
    TXUpdate(nullptr, rec);
  }
  drawread(&d);
}

// The new scroll of a field by its style, the list scrolled there already.
SInt32 newfieldscroll(spot& s, TXHandle rec, SInt32 wanted) {
  // Lists scroll by rows, and LScroll wants a difference: with row 5 at the top, 12 scrolls by 7.
  // A list without a live record only gets its number limited.
  if (s.type == stylelistfield2) {
    wanted = std::min(wanted, kMostListRows);
    if (ListHandle list = static_cast<ListHandle>(s.liverecord); list != nullptr)
      LScroll(0, SInt16(wanted - (*list)->visible.top), list);
    return wanted;
  }
  // The live record gives the limit if there is one; otherwise a temporary record is measured and
  // disposed of. If that cannot be made, the wanted scroll is returned without an upper limit.
  if (rec != nullptr) return std::min(wanted, mostscroll(s, rec));
  TXHandle measure = measuringrecord(s);
  if (measure == nullptr) return wanted;
  const SInt32 most = mostscroll(s, measure);
  TXDispose(measure);
  return std::min(wanted, most);
}

short scrollfield(hier* context, atom* atoms, const char* source, Handle variables, long used, objread& d) {
  if (!scrollingfield(namedspot(d))) return kErrNotThisStyle;
  fred value{};
  long valueused = 0;
  // The whole statement is read and checked before the field is changed. The value is evaluated
  // while the first descriptor is still held, and `used` still leads to it.
  if (const short err = expression(context, atoms + used, source, variables, &valueused, &value)) return err;
  const atom* tail = atoms + used + valueused;
  bool unbuffered = false;
  short err = 0;
  if (tail->token == kWithoutWord) {
    // `without` counts only together with `buffering`. The atom after the pair is looked at only
    // when both were there, because an error already set skips the end check.
    if (tail[1].token != kBufferingWord) err = kErrWrongKind;
    unbuffered = true;
    tail += 2;
  }
  if (err == 0 && !statementends(tail->token)) err = kErrWordsLeft;
  SInt32 wanted = 0;
  if (err == 0) err = fredtolong(&value, &wanted);
  disposfred(&value);
  if (err != 0) return err;
  // Evaluating the value may have run script code that moved the object, so the descriptor is
  // released and the reference resolved again before the scroll.
  writeobj(&d);
  if ((err = dofront(context, atoms, source, variables, &used, &d, 1)) != 0) return err;
  scrollfieldto(d, wanted, unbuffered);
  return 0;
}

}  // namespace

// Returns whether the stored scroll changed, even if the field is not on screen and nothing was
// drawn. Negative values count as 0, and newfieldscroll applies the upper limit.
bool scrollfieldto(const objread& d, SInt32 wanted, bool unbuffered) {
  spot& s = namedspot(d);
  TXHandle rec = s.type == styletextfield2 ? textrecord(d) : nullptr;
  const bool haslive = rec != nullptr || (s.type == stylelistfield2 && s.liverecord != nullptr);
  const SInt32 before = getfieldscroll(&s);
  setfieldscroll(&s, newfieldscroll(s, rec, std::max<SInt32>(wanted, 0)));
  // The scroll is read back from the field, so the comparison uses what was really stored.
  const SInt32 after = getfieldscroll(&s);
  // The open field is left alone only when the text can be moved in place, which takes both the
  // unbuffered form and a live record or list.
  if (!unbuffered || !haslive) dumpfield();
  spotchanged(d);
  wind open{};
  if (after == before) return false;
  if (!spotonscreen(d, &open)) return true;
  if (unbuffered && haslive) {
    // The difference is old less new: going from 10 to 50 gives -40 and moves the text up. A live
    // list needs nothing more, since newfieldscroll has already scrolled it.
    if (rec != nullptr) scrollinplace(d, open, rec, before - after);
  } else {
    redrawscrolled(d, rec, after);
  }
  return true;
}

short propscroll(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  objread d{};
  if (const short err = propertyobject(context, atoms, source, variables, used, &d)) return err;
  short err = kErrWrongKind;
  // A window answers with a point, in which a missing bar counts as 0; a field answers with a
  // single number, rows for a list.
  if (d.kind == refwindow) {
    wind open{};
    err = openwindow(d, &open);
    if (err == 0)
      err = loctonewfred(open.hscroll != nullptr ? GetControl32BitValue(open.hscroll) : 0,
                         open.vscroll != nullptr ? GetControl32BitValue(open.vscroll) : 0, value);
  } else if (d.kind == refspot) {
    const spot& s = namedspot(d);
    err = scrollingfield(s) ? longtonewfred(getfieldscroll(&s), value) : kErrNotThisStyle;
  }
  writeobj(&d);
  return err;
}

short propmaxscroll(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  objread d{};
  if (const short err = propertyobject(context, atoms, source, variables, used, &d)) return err;
  // The kind is tested before the style because namedspot applies only to a descriptor of a spot.
  short err = d.kind != refspot ? kErrWrongKind : namedspot(d).type != styletextfield2 ? kErrNotThisStyle : 0;
  if (err == 0) {
    TXHandle rec = textrecord(d);
    TXHandle temporary = rec == nullptr ? measuringrecord(namedspot(d)) : nullptr;
    SInt32 most = 0;
    if (rec == nullptr && temporary == nullptr) {
      err = kErrNoRecord;
    } else {
      recalcfldscroll(d.spotlist, d.spotindex, rec != nullptr ? rec : temporary, 0, 0, nullptr, nullptr, &most, nullptr);
      err = longtonewfred(most, value);
    }
    // Only the record made here is disposed of; a live one still belongs to the field.
    if (temporary != nullptr) TXDispose(temporary);
  }
  writeobj(&d);
  return err;
}

short setscroll(hier* context, atom* atoms, const char* source, Handle variables, SInt16) {
  objread d{};
  long used = 0;
  // After this call `used` leads to the value. The helpers take the descriptor by reference
  // because they release it and read it again, so the writeobj at the end releases the newest one.
  if (const short err = dofront(context, atoms, source, variables, &used, &d, 1)) return err;
  short err = kErrWrongKind;
  if (d.kind == refwindow) {
    err = scrollwindow(context, atoms, source, variables, used, d);
  } else if (d.kind == refspot) {
    err = scrollfield(context, atoms, source, variables, used, d);
  }
  writeobj(&d);
  return err;
}

short setoffset(hier* context, atom* atoms, const char* source, Handle variables, SInt16) {
  objread d{};
  long used = 0;
  if (const short err = dofront(context, atoms, source, variables, &used, &d, 1)) return err;
  wind open{};
  // The window is looked up only for a background. Its offset is set by moving that window's
  // scroll bars, the same way as the scroll of a window.
  short err = d.kind != refbackground                                            ? kErrWrongKind
              : d.location.window == nullptr || getwind(d.location.window, &open) == 0 ? kErrWindowClosed
                                                                                 : 0;
  if (err == 0) err = scrolltopoint(context, atoms, source, variables, used, d);
  writeobj(&d);
  return err;
}
