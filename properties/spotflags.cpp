// The flags of buttons, fields and graphics: the bits that hold them, and what setting each does to
// the text record, the native control, the per-card hilites and the screen.
#include <algorithm>
#include <array>
#include <cstring>

#include "commands/define.h"
#include "fields/fieldediting.h"
#include "fields/fieldroutes.h"
#include "platform/core/pstring.h"
#include "platform/gui/controls.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "properties/flagbranches.h"
#include "properties/objectproperty.h"
#include "properties/userproperties.h"
#include "render/controlbuilders.h"
#include "render/controllife.h"
#include "render/controlsettings.h"
#include "render/mapspot.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "shell/cardchangeroutes.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "store/backtexts.h"
#include "store/fatal.h"
#include "store/fieldtext.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"
#include "values/fieldrecords.h"
#include "values/fred.h"
#include "values/objectpredicates.h"

namespace {

// Maps each flag property to one bit through a table and reads or sets that bit in an object's
// spot record. setspotflag works on a copy, keeps the starting record and rectangle for
// comparison, and runs the step a particular flag needs. Such a step either finishes the change
// itself or leaves the bit to the common path, which sets it in the stored record. finalredraw
// then compares the stored record with the start, reports a difference and redraws, and the object
// is released last.
constexpr short kErrNoProperty = 43;
constexpr short kErrNotABackgroundButton = 205;
constexpr short kErrNotATextField = 210;
constexpr SInt16 kDefineCommand = 2034;
constexpr SInt16 kEmptyWidth = 4;

namespace flag {
inline constexpr SInt16 visible = 4308, showname = 4254, autohilite = 4038, lockedtext = 4174, showlines = 4253,
                        widemargins = 4310, hilite = 4136, disabled = 4087, autotab = 4040, isdefault = 4081,
                        autowidth = 4041, dontwrap = 4099, locked = 4168, dontsearch = 4098, poparrow = 4214,
                        allowdrag = 4008, allowdrop = 4011, mixedvalue = 4181, allowtabs = 4298,
                        sharedhilite = 4247, autobg = 4035, showframe = 4250, allowobjects = 4223, autodim = 4037,
                        focushilite = 4122, showruler = 4256, cantmodify = 4058, styledtext = 4309;
}

// Where a bit lives: in the spot's flags, in the byte display[displayfieldflags], or nowhere. A
// flag stored nowhere reads true, and setting it writes nothing.
enum class place : UInt8 { flags, fieldflags, none };
struct flagbit {
  SInt16 token;
  place where;
  UInt32 bit;
  bool inverse;  // reads true while the bit is clear
};
// Only sharedHilite is inverse. Bits 13, 19 to 21 and 29 to 31 of the flags have no row, so setbit
// leaves them as they are. Code below tests bits 10, 11, 18 and 22 directly, so those numbers must
// stay in step with autoWidth, dontWrap, mixedValue and allowTabs here.
constexpr auto flagbits = std::to_array<flagbit>({
    {flag::visible, place::flags, 1u << 0, false},       {flag::showname, place::flags, 1u << 1, false},
    {flag::autohilite, place::flags, 1u << 2, false},    {flag::lockedtext, place::flags, 1u << 3, false},
    {flag::showlines, place::flags, 1u << 4, false},     {flag::widemargins, place::flags, 1u << 5, false},
    {flag::hilite, place::flags, 1u << 6, false},        {flag::disabled, place::flags, 1u << 7, false},
    {flag::autotab, place::flags, 1u << 8, false},       {flag::isdefault, place::flags, 1u << 9, false},
    {flag::autowidth, place::flags, 1u << 10, false},    {flag::dontwrap, place::flags, 1u << 11, false},
    {flag::locked, place::flags, 1u << 12, false},       {flag::dontsearch, place::flags, 1u << 14, false},
    {flag::poparrow, place::flags, 1u << 15, false},     {flag::allowdrag, place::flags, 1u << 16, false},
    {flag::allowdrop, place::flags, 1u << 17, false},    {flag::mixedvalue, place::flags, 1u << 18, false},
    {flag::allowtabs, place::flags, 1u << 22, false},    {flag::sharedhilite, place::flags, 1u << 23, true},
    {flag::autobg, place::flags, 1u << 24, false},       {flag::showframe, place::flags, 1u << 25, false},
    {flag::allowobjects, place::flags, 1u << 26, false}, {flag::autodim, place::flags, 1u << 27, false},
    {flag::focushilite, place::flags, 1u << 28, false},  {flag::showruler, place::fieldflags, optionruler, false},
    {flag::cantmodify, place::fieldflags, optionreadonly, false}, {flag::styledtext, place::none, 0, false},
});

// Null for a token without a row, which the getter and the setter turn into error 43.
const flagbit* bitof(SInt16 token) {
  const auto found = std::find_if(flagbits.begin(), flagbits.end(), [token](const flagbit& f) { return f.token == token; });
  return found != flagbits.end() ? &*found : nullptr;
}

bool isset(const spot& s, const flagbit& f) {
  if (f.where == place::none) return true;
  const bool bit = f.where == place::flags ? (s.flags & f.bit) != 0 : (s.display[displayfieldflags] & f.bit) != 0;
  // For sharedHilite with bit 23 clear this is false != true, so it reads true; for an ordinary
  // flag the bit itself is the answer.
  return bit != f.inverse;
}

// The bit of the table made to read as on.
void setbit(spot& s, const flagbit& f, bool on) {
  // The reverse of isset: turning sharedHilite on gives true != true, so bit 23 is cleared.
  const bool bit = on != f.inverse;
  if (f.where == place::flags) s.flags = bit ? (s.flags | f.bit) : (s.flags & ~f.bit);
  if (f.where == place::fieldflags)
    s.display[displayfieldflags] = UInt8(bit ? (s.display[displayfieldflags] | f.bit) : (s.display[displayfieldflags] & ~f.bit));
}

bool textfield(const spot& s) { return usestexttwo(&s) != 0; }

// The field's text record: the open field's when this is the field being edited, else its own.
TXHandle textrecord(const objread& d, const spot& s) {
  // The field being edited is asked for first, since its text is in the shared editing record. The
  // result may be null, so callers test it.
  if (readisfield(&d)) return mainglobals.openfieldrec;
  return textfield(s) ? static_cast<TXHandle>(s.liverecord) : nullptr;
}

void relayout(const objread& d, TXHandle rec) {
  // The text is laid out before the scroll hook gets the same record, so that the hook works from
  // the new line breaks.
  TXCalText(rec);
  if (fieldhooks.recalcfldscroll) fieldhooks.recalcfldscroll(d.spotlist, d.spotindex, rec, 1, 1);
}

// Tests the current window, not the window of the object being set.
bool haswindow() { return mainglobals.current.window != nullptr; }

// Changes only the live text record. The comparison below relies on s still holding the old bit,
// which setspotflag stores afterwards; allowtabs works the same way.
void dontwrap(const objread& d, spot& s, bool on) {
  if (!haswindow()) return;
  invalspot(d.spotlist, d.spotindex);
  TXHandle rec = textrecord(d, s);
  if (rec == nullptr || ((s.flags & (1u << 11)) != 0) == on) return;
  SetDontWrapFlag(rec, on);
  if (on) {
    TXInstallCrOnlyHook(rec);
  } else {
    TXRemoveCrOnlyHook(rec);
    // A field whose allowTabs bit is set gets its tab hooks installed again, after the hook for
    // unwrapped text is gone.
    if ((s.flags & (1u << 22)) != 0 && fieldhooks.TXInstallTabHooks) fieldhooks.TXInstallTabHooks(rec, s.display[displaytabsize]);
  }
  relayout(d, rec);
}

void allowtabs(const objread& d, spot& s, bool on) {
  invalspot(d.spotlist, d.spotindex);
  if (!haswindow()) return;
  TXHandle rec = textrecord(d, s);
  if (rec == nullptr || ((s.flags & (1u << 22)) != 0) == on) return;
  if (on && fieldhooks.TXInstallTabHooks) fieldhooks.TXInstallTabHooks(rec, s.display[displaytabsize]);
  if (!on && fieldhooks.TXRemoveTabHooks) fieldhooks.TXRemoveTabHooks(rec);
  relayout(d, rec);
}

// True when the margins were laid out here (the change is then stored and reported).
bool widemargins(const objread& d, spot& s, const flagbit& f, bool on) {
  TXHandle rec = haswindow() ? textrecord(d, s) : nullptr;
  // False sends setspotflag on to its common path, so the bit is still stored when there is no
  // window or no text record to lay out.
  if (rec == nullptr || isset(s, f) == on || fieldhooks.ldestview == nullptr) return false;
  // Set before laytextout, which is given this spot and would otherwise see the old margins
  // setting.
  setbit(s, f, on);
  laytextout(d, s, rec);
  spotchanged(d);
  return true;
}

// Prepares the field for the change without setting the bit, which the common path does
// afterwards. An open editor is closed only when the value really changes, but the spot's live
// text record is put down either way.
short allowobjects(const objread& d, spot& s, const flagbit& f, bool on) {
  if (!textfield(s)) return kErrNotATextField;
  if (isset(s, f) != on) {
    if (readisfield(&d) && cardchangehooks.putdownfield) {
      cardchangehooks.putdownfield();
      // Marks that no field is open once the hook has put it down.
      mainglobals.openfield = -1;
    }
    dumpfield();
  }
  putdownspotwerec(&s, 1);
  // The copy goes back into the record because putdownspotwerec was given the copy, not the stored
  // spot.
  namedspot(d) = s;
  invalspot(d.spotlist, d.spotindex);
  return 0;
}

// The width a pop-up arrow takes beside a button's name: a space and the letter m in its font.
SInt16 arrowwidth(const spot& s) {
  const GrafPtr port = CurrentPort();
  if (port == nullptr) return 0;
  // CharWidth measures in the current port's font, so the port's font, size and face are saved,
  // switched to the button's and put back. Without a port the width is 0 and the button keeps its
  // size.
  const SInt16 font = port->txFont, size = port->txSize;
  const Style face = port->txFace;
  TextFont(s.textfont);
  TextSize(s.textsize);
  TextFace(Style(textstyle(s)));
  const SInt16 width = SInt16(CharWidth(' ') + CharWidth('m'));
  TextFont(font);
  TextSize(size);
  TextFace(face);
  return width;
}

void poparrow(const objread& d, spot& s, const flagbit& f, bool on) {
  // Kept to tell a real change from setting the same value again, which must not widen the button
  // a second time.
  const UInt32 before = s.flags;
  setbit(s, f, on);
  Str255 name;
  SetPascal(name, "popupData");
  if (on && s.type == stylebevelbutton) {
    Handle list = nullptr;
    SInt16 changed = 0;
    // The list handle in the spot is replaced only when comodproperty succeeds; on an error the
    // old list stays.
    if (comodproperty(s.userprops, &list, &changed, kDefineCommand, name) == 0) s.userprops = list;
  } else {
    propkillifempty(s.userprops, name);
  }
  // Stored before mapspot and lowflush, which find the spot through the descriptor and not through
  // this copy.
  namedspot(d) = s;
  // Only a rectangular or bevel button with autoWidth (bit 10), no icon and changed flags is
  // resized.
  const bool sizes = (s.type == stylerectbutton || s.type == stylebevelbutton) && (s.flags & (1u << 10)) != 0 &&
                     iconid(s) == 0 && s.flags != before;
  if (sizes) {
    Rect r = s.rect;
    const SInt16 width = arrowwidth(s);
    // With an arrow width of 16, a button from 10 to 90 grows to 106, and turning the arrow off
    // brings it back to 90. One from 10 to 20 would end at 4, left of its own start, so it gets
    // right edge 14 instead.
    r.right = SInt16(on ? r.right + width : r.right - width);
    if (r.right <= r.left) r.right = SInt16(r.left + kEmptyWidth);
    mapspot(d.spotlist, d.spotindex, &r, 1);
  }
  lowflush(const_cast<objread*>(&d), 0);
  spotchanged(d);
}

// Step 6: the card keeps the hilites of the background buttons that do not share theirs.
void percardhilites(const objread& d) {
  Handle cardrecord = d.location.cardrecord;
  if (cardrecord == nullptr) return;
  card* c = recordsof<card>(cardrecord);
  // The states go straight into the card's record, so a result of 0 is followed by changevir for
  // that card.
  if (getbackbuttonstates(d.location.backspots, &c->alts) != 0) return;
  checkerr(changevir(d.location.project, d.location.cardstoreid));
}

// Tells setspotflag whether to call lowflush and redrawspot at once, ahead of finalredraw. The
// answer depends on the style: autoHilite counts for a checkbox only, and visible only when a
// control that wants idle time is being hidden.
bool rebuilds(SInt16 token, const spot& s, bool on) {
  switch (token) {
    case flag::visible: return !on && controlWantsIdle(&s);
    case flag::isdefault: return s.type == styleroundrectbutton;
    case flag::autohilite: return s.type == stylecheckbox;
    case flag::autobg: return s.type == styleradiobutton;
    case flag::showname: return s.type == 220 || s.type == 221;
    default: return false;
  }
}

// Step 8 for autoWidth on screen: the control measured for its content.
void bestwidth(objread& d, bool on) {
  lowflush(&d, 1);
  spot& s = namedspot(d);
  docontrolup(&s, inbackground(d));
  // Turning autoWidth off leaves the rectangle as it is; only the control is put up again.
  if (!on || s.control == nullptr) return;
  Rect best = fontfittedrect(&s);
  best.right = std::max<SInt16>(best.right, SInt16(best.left + kBestWidthMinimum));
  namedspot(d).rect = best;
  // The control was put up for the old rectangle, so it is flushed again once the fitted one is
  // stored.
  lowflush(&d, 1);
}

void finalredraw(objread& d, SInt16 token, const spot& start, const Rect& before, bool on) {
  const spot& now = namedspot(d);
  // Compares the whole record, so a rectangle or handle changed along the way counts as well as
  // the flag.
  const bool differs = std::memcmp(&now, &start, sizeof now) != 0;
  wind open{};
  if (d.location.window == nullptr) {
    if (differs) spotchanged(d);
    return;
  }
  // Comes before the test for a difference, so the open field is dumped even when the flag already
  // had this value. Setting showRuler spares it.
  if (havefield(&now) && token != flag::showruler) dumpfield();
  if (!differs) return;
  const bool shown = windowshowsobject(d, &open);
  spotchanged(d);
  const SInt16 style = now.type;
  // Must run before calcspot below, because it can change the rectangle that is measured there.
  if (token == flag::autowidth && shown && (style == 201 || style == 205 || style == 206)) bestwidth(d, on);
  Rect after{};
  calcspot(d.spotlist, d.spotindex, &after);
  // Both rectangles are redrawn: a button shrinking from 100 to 60 wide would otherwise leave its
  // old right end on the screen.
  if (shown) redrawunion(&open, before, after);
}

}  // namespace

short getspotflag(SInt16 token, objread* d, fred* value) {
  const spot& s = namedspot(*d);
  short err = 0;
  const flagbit* f = bitof(token);
  if (token == flag::sharedhilite && (!inbackground(*d) || s.spotclass != classbutton)) err = kErrNotABackgroundButton;
  else if (f == nullptr) err = kErrNoProperty;
  // Read before writeobj, because s refers to the stored record and the object is released on the
  // next line. The release happens on the error paths too.
  const bool on = f != nullptr && isset(s, *f);
  writeobj(d);
  return err != 0 ? err : booltonewfred(on, value);
}

short setspotflag(hier*, SInt16 token, objread* d, SInt16 value) {
  const bool on = value != 0;
  const flagbit* f = bitof(token);
  spot work = namedspot(*d);
  const spot start = work;
  Rect before{};
  // Must be taken before anything changes, as finalredraw needs the area the object covered until
  // now.
  calcspot(d->spotlist, d->spotindex, &before);
  short err = 0;
  if (token == flag::sharedhilite && (!inbackground(*d) || work.spotclass != classbutton)) err = kErrNotABackgroundButton;
  else if (f == nullptr) err = kErrNoProperty;
  // styledText has no bit to store, so setting it succeeds without effect here.
  bool done = err != 0 || token == flag::styledtext;
  if (!done && token == flag::hilite && (work.type == styleradiobutton || work.type == stylecheckbox)) {
    setbit(work, *f, on);
    // A checkbox with mixedValue (bit 18) takes the value 2 when turned on, any other checkbox or
    // radio button takes 1, and turning off gives 0 in each case.
    const bool mixed = work.type == stylecheckbox && (work.flags & (1u << 18)) != 0;
    setspotcontrolvalue(work, SInt16(!on ? 0 : mixed ? 2 : 1));
    namedspot(*d) = work;
    if (d->location.window != nullptr && work.control != nullptr) {
      SetControl32BitValue(static_cast<ControlRef>(work.control), spotcontrolvalue(work));
      invalspot(d->spotlist, d->spotindex);
      redrawspot(*d);
    }
    spotchanged(*d);
    done = true;
  }
  if (!done) {
    switch (token) {
      // This case and allowTabs leave done false, so the common path still stores the bit.
      case flag::dontwrap: dontwrap(*d, work, on); break;
      case flag::allowtabs: allowtabs(*d, work, on); break;
      case flag::widemargins: done = widemargins(*d, work, *f, on); break;
      case flag::allowobjects: err = allowobjects(*d, work, *f, on); break;
      case flag::showruler:
        if (!textfield(work)) {
          err = kErrNotATextField;
        } else if (isset(work, *f) != on) {
          setbit(work, *f, on);
          namedspot(*d) = work;
          // Works on the stored spot, so the new ruler bit has to be written back first.
          resyncwerects(&namedspot(*d));
          invalspot(d->spotlist, d->spotindex);
          redrawspot(*d);
          spotchanged(*d);
        }
        done = true;
        break;
      case flag::cantmodify:
        if (isset(work, *f) != on) {
          setbit(work, *f, on);
          // Only a live text record needs to be told; without one the stored bit is the whole
          // change.
          if (TXHandle rec = textfield(work) ? textrecord(*d, work) : nullptr) TXFeatureFlag(featureReadOnly, on, rec);
          namedspot(*d) = work;
          spotchanged(*d);
        }
        done = true;
        break;
      case flag::sharedhilite:
        if (isset(work, *f) != on) spotchanged(*d);
        setbit(work, *f, on);
        namedspot(*d) = work;
        lowflush(d, 0);
        spotchanged(*d);
        done = true;
        break;
      case flag::poparrow:
        poparrow(*d, work, *f, on);
        done = true;
        break;
      default: break;
    }
  }
  if (err == 0 && !done) {
    // The stored spot is changed, not replaced by the copy, so whatever the steps above wrote into
    // it is kept.
    spot& stored = namedspot(*d);
    setbit(stored, *f, on);
    // Runs after setbit, so the states gathered for the card include the new hilite.
    if (token == flag::hilite && inbackground(*d) && (stored.flags & spotflagcardhilite) != 0) percardhilites(*d);
    if (rebuilds(token, stored, on)) {
      lowflush(d, 1);
      redrawspot(*d);
    } else if (isversion4spot(&stored) && stored.type == stylebevelbutton &&
               (getBevelBtnBehavior(&stored) == 0x100 || getBevelBtnBehavior(&stored) == 0x200)) {
      lowflush(d, 1);
    }
  }
  // Also runs when a step above finished the change, since the comparison with the start covers
  // both routes.
  if (err == 0) finalredraw(*d, token, start, before, on);
  // putdowneditors needs the descriptor after writeobj has released the object, so it gets a copy
  // made beforehand. It is not called after an error, which leaves the editors as they are.
  const objread held = *d;
  writeobj(d);
  return err != 0 ? err : putdowneditors(held, token != flag::showruler);
}
