// Native control life cycle: up, down, disposal, put-down of a card's controls, rebuilding after
// a change, animation, and the defaults of theme buttons.
#include "render/controllife.h"

#include "platform/core/pstring.h"
#include "platform/core/draw/region.h"
#include "platform/gui/windowports.h"
#include "render/controlbuilders.h"
#include "render/controlfonts.h"
#include "render/controlparking.h"
#include "render/controlsettings.h"
#include "render/iconcontent.h"
#include "render/redraw.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "render/tabcontrols.h"
#include "render/themestate.h"
#include "shell/cardchangeroutes.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "values/objectpredicates.h"

#include <algorithm>
#include <array>

namespace {

// The property creator for "Metl" and "Rect". The draw handler in controlparking.cpp looks "Metl"
// up under the same code, so both constants must stay equal.
constexpr OSType kCreator = fourcc("JOVR");

// Clears the spot's field when the handle has gone stale, so a caller gets either a valid control
// or null and needs no second check.
ControlRef livecontrol(spot* s) {
  auto c = static_cast<ControlRef>(s->control);
  if (c && !IsValidControlHandle(c)) s->control = nullptr, c = nullptr;
  return c;
}

bool browsing() { return mainglobals.current.tool == toolbrowse || mainglobals.current.tool == 101; }

UInt32 windowflags() {
  const Handle record = mainglobals.current.windowrecord;
  return record ? recordsof<windowobject>(record)->flags : 0;
}

// QuickDraw lowers pnVis with HidePen, so a negative level means that drawing leaves no marks.
bool penvisible(WindowRef window) {
  const GrafPtr port = IsValidWindowPtr(window) ? GetWindowPort(window) : nullptr;
  return port && port->pnVis >= 0;
}

// The maximum is applied last and wins when the limits cross: clamp(5, 10, 3) is 3.
SInt16 clamp(SInt16 value, SInt16 minimum, SInt16 maximum) {
  return std::min(std::max(value, minimum), maximum);
}

struct numbers {
  SInt32 value, minimum, maximum;
  ControlPartCode part;
};

// Value, minimum, maximum and the part to highlight, by style.
numbers stylenumbers(const spot* s) {
  const SInt16 v = getcontrolvalue(s), lo = getcontrolmin(s), hi = getcontrolmax(s);
  const bool hilite = (s->flags & spotflaghilited) != 0;
  switch (s->type) {
    case 201:
      return {hilite ? 10 : 0, lo, SInt16(iconid(*s) & 0xFFFF), 10};
    case 203:
    case 204:
      // 0 is off, 1 on and 2 mixed. The mixed flag counts only together with the highlight, so a
      // spot without highlight is 0 in either case.
      return {!hilite ? 0 : (s->flags & spotflagmixedvalue) ? 2 : 1, lo, 2, 0};
    case 205: {
      // The value mirrors the highlight when the button does not highlight itself or when its
      // behaviour is 0x100 or 0x200. Otherwise it stays 0.
      const SInt16 behaviour = getBevelBtnBehavior(s);
      const bool follows = !(s->flags & spotflagautohilite) || behaviour == 0x100 || behaviour == 0x200;
      return {follows ? SInt32(hilite) : 0, lo, hi, 10};
    }
    case 206:
      return {clamp(v, lo, hi), lo, hi, 0};
    case 207:
      return {hilite ? 10 : 0, lo, 10, 10};
    case 219:
      return {clamp(v, lo, hi), lo, hi, 1};
    case 210:
    case 229:
    case 230:
      // Items count from 1, so the maximum is raised to at least 1. With no items the value
      // becomes 1, and a value of 5 with three items becomes 3.
      return {clamp(v, 1, std::max<SInt32>(hi, 1)), 1, std::max<SInt32>(hi, 1), 10};
    default:
      if ((s->type >= 209 && s->type <= 218) || (s->type >= 220 && s->type <= 223) || s->type == 225 ||
          s->type == 226 || (s->type >= 228 && s->type <= 230))
        return {clamp(v, lo, hi), lo, hi, 10};
      return {0, lo, hi, 1};
  }
}

// Tabs, data browsers and segmented views, whose maximum is the number of their items.
bool itemcounted(SInt16 style) { return style == 210 || style == 229 || style == 230; }

bool animates(SInt16 style) { return style == 214 || style == 215 || style == 218; }

// The data is passed by address with a size of one byte, hence the Boolean copy. Part 0 addresses
// the control as a whole.
void setflag(ControlRef c, ResType tag, bool on) {
  const Boolean flag = on;
  SetControlData(c, 0, tag, 1, &flag);
}

void titleof(const spot* s, Str255 title) {
  title[0] = 0;
  if ((s->flags & spotflagshowname) && s->name) SetPascal(title, std::string_view(*s->name, size_t(GetHandleSize(s->name))));
}

bool ismetalwindow(WindowRef window) {
  WindowAttributes attributes = 0;
  return GetWindowAttributes(window, &attributes) == noErr && (attributes & kWindowMetalAttribute);
}

// The owner's port origin taken off: where the control stands in the window.
Rect inwindow(const spot* s, WindowRef owner) {
  // A spot's rectangle is in port coordinates: with a port whose left is 20, a spot at 50 stands
  // at 30 in the window.
  Rect port{};
  GetWindowPortBounds(owner, &port);
  Rect r = s->rect;
  OffsetRect(&r, SInt16(-port.left), SInt16(-port.top));
  return r;
}

void parkmembers(const spot* s, ControlRef c) {
  UInt16 members = 0;
  // The parked rectangle is empty, which makes mapRadioGroupMembers hide the members as well as
  // move them.
  if (s->type == 203 && CountSubControls(c, &members) == noErr && members > 0)
    mapRadioGroupMembers(s, SInt16(members), &kParkedRect);
}

void disposemenu(MenuRef menu) {
  if (!IsValidMenu(menu)) return;
  // The menu leaves the menu list before it is disposed of, but only if the entry under its id is
  // this very menu. Another menu may be using the same id and must stay.
  if (const MenuID id = GetMenuID(menu); id != 0 && GetMenuHandle(id) == menu) DeleteMenu(id);
  DisposeMenu(menu);
}

using contentgetter = OSErr (*)(ControlRef, ControlButtonContentInfo*);
using contentsetter = OSErr (*)(ControlRef, const ControlButtonContentInfo*);

// The control names no content any more; what it named is released.
void releasecontentof(ControlRef c, contentgetter get, contentsetter set) {
  // The contents are copied out first, then the control is emptied, then the copy is released. In
  // this order the control does not refer to content that is already gone.
  ControlButtonContentInfo content{};
  if (get(c, &content) != noErr) return;
  const ControlButtonContentInfo none{};
  set(c, &none);
  releasecontent(&content);
}

// Menus and contents are fetched from the control itself, so this has to run while the control is
// still live, before DisposeControl.
void releaseowned(const spot* s, ControlRef c) {
  switch (s->type) {
    case 201:
      releasecontentof(c, GetPushButtonContentInfo, SetPushButtonContentInfo);
      break;
    case 207:
      releasecontentof(c, GetRoundButtonContentInfo, SetRoundButtonContentInfo);
      break;
    case 205:
      // The menu is found through the control, disposed of, and then unhooked so that
      // DisposeControl does not meet a dead menu.
      disposemenu(GetControlPopupMenuHandle(c));
      SetControlPopupMenuHandle(c, nullptr);
      releasecontentof(c, GetBevelButtonContentInfo, SetBevelButtonContentInfo);
      break;
    case 211:
      releasecontentof(c, GetImageWellContentInfo, SetImageWellContentInfo);
      break;
    case 210:
    case 230:
      ReleaseTabbedContents(c);
      break;
    case 206:
    case 220:
    case 221:
      disposemenu(GetControlPopupMenuHandle(c));
      SetControlPopupMenuHandle(c, nullptr);
      break;
    default:
      break;
  }
}

bool flushes(const spot& s, Boolean all) { return all || s.type == 210 || s.type == 206; }

void flushlist(Handle list, Boolean all, bool invalidate) {
  const SInt16 count = SInt16(countof<spot>(list));
  for (SInt16 i = 0; i < count; ++i) {
    // Invalidates every spot of the list, also those whose control a partial flush keeps.
    if (invalidate) invalspot(list, i);
    spot& s = recordsof<spot>(list)[i];
    if (flushes(s, all)) dumpspotcontrol(&s);
  }
}

}  // namespace

SRefCon controlreference(const spot* s, Boolean isbackground) {
  // The sign carries the list and the size the id: spot 12 of a background gives -12.
  // Pfindbehindcolor finds the spot again from it, and dumpspotcontrol reads the sign to bring a
  // tracked control back up.
  return isbackground ? -SRefCon(s->id) : SRefCon(s->id);
}

void parkcontrol(ControlRef control) {
  // All four sides are equal, so the bounds of a parked control are empty. SquashControls and
  // SquashThrobbers recognise parked controls by that.
  SetControlBounds(control, &kParkedRect);
  HideControl(control);
}

void make4spot(spot* s) {
  s->fillpattern.fill(0);
  setviewsize(s, 0);
  settickcount(s, 0);
  setcontrolinfo(s, 0);
  struct defaults {
    std::initializer_list<SInt16> styles;
    SInt16 value, minimum, maximum;
  };
  static const std::array<defaults, 6> kDefaults{{
      {{201, 207}, 0, 0, 10},
      {{205, 211, 220, 221, 222, 223, 225, 226, 228, 229}, 0, 0, 1},
      {{206}, 1, 1, 1},
      {{209, 213, 214, 215, 216, 217}, 50, 0, 100},
      {{210, 230, 218}, 1, 0, 1},
      {{212, 219}, 0, 0, 1},
  }};
  // A style listed in no row, such as 203, gets no value or range here. Style 214 gets value 50 in
  // the range 0 to 100.
  for (const defaults& d : kDefaults)
    if (std::find(d.styles.begin(), d.styles.end(), s->type) != d.styles.end()) {
      setcontrolvalue(s, d.value);
      setcontrolmin(s, d.minimum);
      setcontrolmax(s, d.maximum);
    }
  s->control = nullptr;
  s->flags |= spotflagthemecontrol;
}

void make3spot(spot* s) {
  s->penpattern.fill(0xFF);
  s->fillpattern.fill(0);
  s->control = nullptr;
  s->flags &= ~spotflagthemecontrol;
}

// Since the spot is const, a stale handle just gives false here and is not cleared. After a true
// result the caller may use the control without another check.
Boolean controlWantsIdle(const spot* s) {
  if (!isversion4spot(s) || !s->control || !IsValidControlHandle(static_cast<ControlRef>(s->control))) return false;
  if (!(s->flags & spotflagvisible) && !showinginvisibles()) return false;
  return (s->flags & spotflagdefault) || animates(s->type);
}

// An existing control is updated and a missing one is built; from there both take the same
// settings. The result is null for a null spot, for a failed build, and for styles 224 and 227
// that have no control yet.
ControlRef docontrolup(spot* s, Boolean isbackground) {
  if (!s) return nullptr;
  const themestate state(true);
  if (!isversion4spot(s)) make4spot(s);
  Str255 title;
  titleof(s, title);
  Rect home = s->rect;
  numbers n = stylenumbers(s);
  ControlRef c = livecontrol(s);
  if (c) {
    if (animates(s->type)) {
      // Animation needs idling switched on and the browse tool, and is held still during
      // off-screen rendering or when the window has flag 0x40000.
      const bool on = mainglobals.idlecontrols && mainglobals.current.tool == toolbrowse &&
                      !mainglobals.offscreenrender && !(windowflags() & 0x40000);
      setflag(c, kControlProgressBarAnimatingTag, on);
    }
    Str255 shown;
    GetControlTitle(c, shown);
    if (!EqualString(shown, title, false, true)) SetControlTitle(c, title);
    SetControlBounds(c, &home);
  } else {
    if (s->type == 224 || s->type == 227) return nullptr;
    const SRefCon reference = controlreference(s, isbackground);
    c = buildcontrol(s, title, reference, n.value, n.minimum, n.maximum);
    if (!c) return nullptr;
    SetControlReference(c, reference);
    // Stored before the settings below because setcontrolfont and mapRadioGroupMembers reach the
    // control through the spot.
    s->control = c;
    home = s->rect;  // the builders of popups may fit the rectangle to the control
    if (itemcounted(s->type)) n = stylenumbers(s);  // its builder counted the items
  }
  const bool isdefault = (s->flags & spotflagdefault) != 0;
  // Here the tag is only switched on; docontroldown switches it off when it parks the button.
  // During an effect the button is left without it.
  if (s->type == 201 && isdefault && !mainglobals.effectrunning) setflag(c, kControlPushButtonDefaultTag, true);
  // Passing null takes off a procedure left from an earlier setting, so clearing the flag works on
  // a control that already exists.
  SetControlColorProc(c, (s->flags & spotflagautobackground) ? Pfindbehindcolor : nullptr);
  if (ismetalwindow(GetControlOwner(c))) {
    // Starts as 1, for metal erasing. Pfindbehindcolor later changes the property, and
    // PdrawRTDrawMetalWindowControl reads it when drawing.
    const SInt16 metal = 1;
    SetControlProperty(c, kCreator, fourcc("Metl"), sizeof metal, &metal);
    SetControlDrawHandler(c, PdrawRTDrawMetalWindowControl);
  }
  // The triangle's last value is set equal to its present one, so the two do not differ when it is
  // drawn.
  if (s->type == 219) {
    const SInt16 last = SInt16(n.value);
    SetControlData(c, 4, kControlTriangleLastValueTag, sizeof last, &last);
  }
  // Popups, radio groups and self-highlighting bevel buttons are left out at this point. The last
  // two get their numbers further down if they turn out to have no sub-controls.
  const bool numbered = s->type != 206 && s->type != 203 && !(s->type == 205 && (s->flags & spotflagautohilite));
  auto setnumbers = [&] {
    // The range comes before the value because the Control Manager limits a value to the current
    // range: 50 would be cut down while the maximum was still 1.
    SetControl32BitMinimum(c, n.minimum);
    SetControl32BitMaximum(c, n.maximum);
    SetControl32BitValue(c, n.value);
  };
  if (numbered) setnumbers();
  if (s->type == 201 || s->type == 205 || s->type == 207 || s->type == 211)
    HiliteControl(c, (s->flags & spotflaghilited) ? n.part : 0);
  (s->flags & spotflagdisabled) ? DeactivateControl(c) : ActivateControl(c);
  // A radio group goes through even with an empty title, because its members take their font from
  // setcontrolfont.
  if ((title[0] > 0 && s->type != 207) || s->type == 203) {
    setcontrolfont(s);
    SetControlTitle(c, title);
  }
  SetControlBounds(c, &home);
  // With sub-controls the rectangle is shared out among them; without any, the numbers are applied
  // to the control itself.
  if (s->type == 203 || s->type == 205) {
    UInt16 members = 0;
    if (CountSubControls(c, &members) == noErr && members > 0)
      mapRadioGroupMembers(s, SInt16(members), &home);
    else
      setnumbers();
  }
  // While the background is being edited, card controls stay invisible unless the port is drawing.
  // The final false in the next call changes visibility without drawing.
  const bool shown = mainglobals.portdrawing || isbackground || !mainglobals.current.editingbackground;
  SetControlVisibility(c, shown, false);
  SetControlProperty(c, kCreator, fourcc("Rect"), sizeof home, &home);
  return c;
}

// Decides between parking, leaving in place and disposal. Nothing happens to a spot without a live
// control or a control without a window.
void docontroldown(spot* s) {
  if (!s || !isversion4spot(s)) return;
  ControlRef c = livecontrol(s);
  WindowRef owner = c ? GetControlOwner(c) : nullptr;
  if (!owner) return;
  const Rect r = inwindow(s, owner);
  wind* current = &mainglobals.current;
  switch (s->type) {
    case 201: {
      Rect drawn;
      lowcalc(s, &drawn);
      // The area tested against the scroll bars is extended by 2 at the bottom and right beyond
      // what lowcalc returns.
      drawn.bottom += 2, drawn.right += 2;
      if (browsing() && !mainglobals.effectrunning && (s->flags & spotflagdefault) && penvisible(owner) &&
          !touchesScrollbar(current, &drawn)) {
        // The default button stays in the window only while browsing, with no effect running, a
        // visible pen and no scroll bar near. If one condition fails it is parked and loses its
        // default tag.
        SetControlBounds(c, &r);
        ShowControl(c);
        setflag(c, kControlPushButtonDefaultTag, true);
      } else {
        parkcontrol(c);
        setflag(c, kControlPushButtonDefaultTag, false);
      }
      return;
    }
    case 206:
      // A popup goes with its card, except while the mouse tracks it: its disposal then waits,
      // and dumping it here would take it down again without end.
      if (c == mainglobals.trackedcontrol) {
        parkcontrol(c);
        return;
      }
      dumpspotcontrol(s);
      return;
    // These styles are parked without asking controlWantsIdle, so a default flag does not keep
    // them in the window.
    case 205:
    case 207:
    case 210:
    case 211:
      parkcontrol(c);
      return;
    default:
      // An animating control may stay unless it comes near a scroll bar; then it is parked like
      // the rest.
      if (controlWantsIdle(s) && !touchesScrollbar(current, &r)) return;
      parkcontrol(c);
      parkmembers(s, c);
  }
}

void dumpspotcontrol(spot* s) {
  if (!s || !isversion4spot(s) || !s->control) return;
  ControlRef c = livecontrol(s);
  if (!c) return;
  // A control in use by the mouse cannot be disposed of yet. It is taken down and brought up again
  // so that it shows the new settings, and controldumpdeferred records that the disposal is still
  // due. For a tracked popup docontroldown parks instead of calling back here, which ends the
  // recursion.
  if (c == mainglobals.trackedcontrol) {
    docontroldown(s);
    docontrolup(s, GetControlReference(c) < 0);
    mainglobals.controldumpdeferred = 1;
    return;
  }
  // The spot lets go first, so nothing reached during the disposal can pick up the control through
  // it. The owner is read while the control is still valid.
  s->control = nullptr;
  WindowRef owner = GetControlOwner(c);
  parkcontrol(c);
  if (s->type != 206 && owner) InvalWindowRect(owner, &s->rect);
  // Must precede DisposeControl, since the menu and contents are found through the control.
  releaseowned(s, c);
  DisposeControl(c);
}

// The numbers are read before the dump because they are lost with the control. Spots without a
// live control keep the numbers they already have.
void putdowncontrols(Handle spots) {
  const SInt16 count = SInt16(countof<spot>(spots));
  for (SInt16 i = 0; i < count; ++i) {
    spot& s = recordsof<spot>(spots)[i];
    if (!isversion4spot(&s)) continue;
    if (ControlRef c = livecontrol(&s)) {
      setcontrolmin(&s, SInt16(GetControl32BitMinimum(c)));
      setcontrolmax(&s, SInt16(GetControl32BitMaximum(c)));
      setcontrolvalue(&s, SInt16(GetControl32BitValue(c)));
      dumpspotcontrol(&s);
    }
  }
}

void lowflush(const objread* d, Boolean all) {
  if (!d) return;
  const wind& where = d->location;
  // Redrawing needs both a window and a visible pen; the controls are disposed of either way.
  const bool pen = penvisible(where.window);
  switch (d->kind) {
    case refwindow:
      // For a whole window the spots are not invalidated singly; drawread then covers the window.
      // For a card or background flushlist invalidates them one by one.
      flushlist(where.cardspots, all, false);
      flushlist(where.backspots, all, false);
      if (where.window && pen) drawread(d);
      break;
    case refcard:
    case refbackground:
      flushlist(d->kind == refcard ? where.cardspots : where.backspots, all, true);
      if (where.window && pen) drawread(d);
      break;
    case refspot: {
      if (!d->spotlist || d->spotindex < 0 || d->spotindex >= countof<spot>(d->spotlist)) return;
      invalspot(d->spotlist, d->spotindex);
      spot& s = recordsof<spot>(d->spotlist)[d->spotindex];
      if (flushes(s, all)) dumpspotcontrol(&s);
      // A hidden spot still loses its control but is redrawn only when invisible spots are being
      // shown.
      if (where.window && ((s.flags & spotflagvisible) || showinginvisibles()) && pen) drawread(d);
      break;
    }
    default:
      break;
  }
}

// Editing is ended before lowflush, and only if the spot named is the one being edited. An error
// from the paint or field hook returns at once, leaving the controls as they are. A hook that is
// not set is passed over.
short flushobject(const objread* d) {
  if (!d) return 0;
  if (d->kind == refspot) {
    const auto& g = mainglobals;
    Boolean wasopen = false;
    if (g.paintspots == d->spotlist && g.paintindex == d->spotindex && cardchangehooks.putdownbmap)
      if (const short err = cardchangehooks.putdownbmap(&wasopen)) return err;
    if (g.graphicspots == d->spotlist && g.selectedgraphic == d->spotindex && cardchangehooks.putdowngraph)
      cardchangehooks.putdowngraph(&wasopen);
    if (g.openfieldspots == d->spotlist && g.openfield == d->spotindex && cardchangehooks.putdownfield)
      if (const short err = cardchangehooks.putdownfield()) return err;
  }
  lowflush(d, true);
  return 0;
}

void setcontrolidle(Handle spots, SInt16 on) {
  if (mainglobals.offscreenrender) return;
  const SInt16 count = SInt16(countof<spot>(spots));
  for (SInt16 i = 0; i < count; ++i) {
    spot& s = recordsof<spot>(spots)[i];
    // Push buttons are left out because their pulsing depends on the default tag, not on the
    // animating tag set here. controlWantsIdle has already checked the handle.
    if (s.spotclass == classbutton && s.type != 201 && controlWantsIdle(&s))
      setflag(static_cast<ControlRef>(s.control), kControlProgressBarAnimatingTag, on != 0);
  }
}
