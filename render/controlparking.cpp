// Parking and putting back live controls, radio-group layout, and the backgrounds behind controls.
#include "render/controlparking.h"

#include "platform/core/draw/colortable.h"
#include "platform/core/draw/region.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/theme/drawingstate.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "render/controlbuilders.h"
#include "render/controllife.h"
#include "render/erasing.h"
#include "render/renderers/pens.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "render/windowtheme.h"
#include "shell/currentwindowscope.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "values/objectpredicates.h"
#include "values/osprobes.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr OSType kCreator = fourcc("JOVR");

// A rectangle with no width or no height counts as empty, and so does the parked one, whose sides
// are all -30000.
bool empty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

bool shown(const spot& s) { return (s.flags & spotflagvisible) || showinginvisibles(); }

// The theme buttons of a list whose live control is not the one being tracked; a control that is
// no longer live is forgotten on the way.
template <class Each>
void eachlive(Handle list, Each each) {
  const SInt16 count = SInt16(countof<spot>(list));
  for (SInt16 i = 0; i < count; ++i) {
    spot& s = recordsof<spot>(list)[i];
    auto c = static_cast<ControlRef>(s.control);
    // The tracked control is skipped because moving or hiding it would disturb the click in
    // progress.
    if (!isversion4spot(&s) || !c || c == mainglobals.trackedcontrol) continue;
    if (!IsValidControlHandle(c)) {
      s.control = nullptr;
      // The callback also hears of a control that was just forgotten and gets null for it, so it
      // must test the control before using it.
      each(s, nullptr);
      continue;
    }
    each(s, c);
  }
}

// While it works on another window's spots, that window's open entry is the current one; the
// current entry stays as it is when it is that window's already (or no window is given).
currentwindowscope entered(WindowRef window) {
  if (window == nullptr || window == mainglobals.current.window) return currentwindowscope(mainglobals.current, false);
  return currentwindowscope(window, false);
}

void members(const spot& s, ControlRef group, std::vector<ControlRef>* out) {
  UInt16 count = 0;
  // For any style but 203, or when counting fails, the list stays as it came. mapRadioGroupMembers
  // returns early when it is empty.
  if (s.type != 203 || CountSubControls(group, &count) != noErr) return;
  for (UInt16 i = 1; i <= count; ++i) {
    ControlRef m = nullptr;
    if (GetIndexedSubControl(group, i, &m) == noErr) out->push_back(m);
  }
}

bool container(const spot& s) {
  if (s.spotclass == classbutton) {
    const int bit = s.type - 210;
    // The set bits are 0, 1, 11, 13, 15 and 16, which stand for styles 210, 211, 221, 223, 225 and
    // 226, the ones containerbackground has a case for. The range test comes first because a
    // negative or too large shift is undefined: style 200 would give -10.
    return bit >= 0 && bit < 32 && ((0x1A803U >> bit) & 1);
  }
  if (s.spotclass != classgraphic) return false;
  const int bit = s.type - 100;
  // Bits 0 to 4 and 7 admit types 100 to 104 and 107. A graphic must also show its fill and have
  // no alts, otherwise it does not determine what lies behind a control.
  return bit >= 0 && bit < 8 && ((0x9FU >> bit) & 1) && showfill(s) && (!s.alts || GetHandleSize(s.alts) == 0);
}

bool inside(const Rect& inner, const Rect& outer) {
  // PtInRect leaves out the right and bottom edges, so a spot that ends at 100 is not inside a box
  // that also ends at 100.
  for (const Point p : {Point{inner.top, inner.left}, Point{inner.top, inner.right}, Point{inner.bottom, inner.left},
                        Point{inner.bottom, inner.right}})
    if (!PtInRect(p, &outer)) return false;
  return true;
}

bool qualifies(const spot& candidate, const Rect& r) {
  return !empty(candidate.rect) && shown(candidate) && container(candidate) && inside(r, candidate.rect);
}

bool ismetal(WindowRef window) {
  WindowAttributes attributes = 0;
  return GetWindowAttributes(window, &attributes) == noErr && (attributes & kWindowMetalAttribute);
}

// Works on the current port, not on a given window, and does nothing when there is none.
void eraseprocs(bool metal) {
  GrafPtr port = CurrentPort();
  if (!port) return;
  metal ? setmetaleraseprocs(port) : setstandarderaseprocs(port);
}

// Tells PdrawRTDrawMetalWindowControl how to erase: nonzero for metal, 0 for standard.
void setmetl(ControlRef c, SInt16 value) { SetControlProperty(c, kCreator, fourcc("Metl"), sizeof value, &value); }

bool allones(const spot& s) {
  return std::all_of(s.fillpattern.begin(), s.fillpattern.end(), [](UInt8 b) { return b == 0xFF; });
}

// The background of the container, 0 when one was set, 1 when the system's stays.
OSStatus containerbackground(const spot& box, bool active, SInt16 depth, Boolean colour, WindowRef owner) {
  const ThemeDrawState state = active ? kThemeStateActive : kThemeStateInactive;
  Rect drawn;
  lowcalc(&box, &drawn);
  if (box.spotclass == classgraphic) {
    if (themefill(box) != 0) {
      SetThemeBackground(themefill(box), depth, colour);
      return noErr;
    }
    // A pattern of all ones shows nothing but the fore colour, so that is the colour behind the
    // control; with another pattern the back colour is used.
    RGBColor c = ColorOfIndex(mainglobals.currentclut, allones(box) ? fillfore(box) : fillback(box));
    if ((box.flags & spotflagautodim) && !active && !mainglobals.offscreenrender) grayFillRGB(&c);
    SetThemeBackground(kThemeBrushDocumentWindowBackground, depth, colour);
    // The colour goes in after the theme brush, which sets the background itself and would
    // otherwise replace it.
    RGBBackColor(&c);
    return noErr;
  }
  switch (box.type) {
    case 211:
      SetThemeBackground(RunningOnCarbonXdothree() && ismetal(owner) && !IsWindowHilited(owner) ? 46 : 29, depth, colour);
      return noErr;
    case 210:
      // These backgrounds are drawn relative to the box, so they need its rectangle as well as the
      // active or inactive state.
      return ApplyThemeBackground(kThemeBackgroundTabPane, &drawn, state, depth, colour);
    case 221:
      return ApplyThemeBackground(kThemeBackgroundSecondaryGroupBox, &drawn, state, depth, colour);
    case 223:
      return ApplyThemeBackground(kThemeBackgroundPlacard, &drawn, state, depth, colour);
    case 225:
      return ApplyThemeBackground(kThemeBackgroundWindowHeader, &drawn, state, depth, colour);
    case 226:
      return ApplyThemeBackground(kThemeBackgroundListViewWindowHeader, &drawn, state, depth, colour);
    default:
      return 1;
  }
}

}  // namespace

// Moves the live controls of card and background off-screen without disposing of them. The
// window's entry is made current for the duration, because the lists and store ids are read from
// mainglobals.current.
void SquashControls(wind* entry) {
  if (!entry) return;
  const currentwindowscope current = entered(entry->window);
  if (!current.found()) return;
  for (Handle list : {mainglobals.current.cardspots, mainglobals.current.backspots}) {
    bool parked = false;
    eachlive(list, [&](spot& s, ControlRef c) {
      if (!c) return;
      Rect bounds;
      GetControlBounds(c, &bounds);
      // Empty bounds mean the control is parked already. A radio group is handled even so, because
      // its members are parked separately.
      if (empty(bounds) && s.type != 203) return;
      if (s.type == 206) {
        // A popup keeps its width and a height of 20 while parked: a spot from 100 to 220 gives a
        // right side of -29880. Its bounds are therefore not empty, and a further call parks it
        // again.
        const Rect popup{-30000, -30000, -29980, SInt16(-30000 + s.rect.right - s.rect.left)};
        SetControlBounds(c, &popup);
        HideControl(c);
      } else {
        parkcontrol(c);
        UInt16 count = 0;
        if (s.type == 203 && CountSubControls(c, &count) == noErr && count > 0)
          mapRadioGroupMembers(&s, SInt16(count), &kParkedRect);
      }
      parked = true;
    });
    // changevir is called once for a list, with the store id that belongs to it, and not at all
    // when nothing was moved.
    if (parked && mainglobals.current.project) {
      const bool card = list == mainglobals.current.cardspots;
      changevir(mainglobals.current.project, card ? mainglobals.current.cardstoreid : mainglobals.current.backstoreid);
    }
  }
}

// Parks visible default buttons that are still in the window. It uses the entry's own lists and
// leaves the current window as it is.
void SquashThrobbers(wind* entry) {
  if (!entry) return;
  for (Handle list : {entry->cardspots, entry->backspots})
    eachlive(list, [](spot& s, ControlRef c) {
      if (!c || !shown(s) || !(s.flags & spotflagdefault)) return;
      Rect bounds;
      GetControlBounds(c, &bounds);
      if (!empty(bounds)) parkcontrol(c);
    });
}

// Brings default buttons and the animating styles 214, 215 and 218 back to their places after they
// were parked. It does nothing while redrawdefaults is set or when the window is not valid.
void UnsquashDefaults(wind* entry, SInt16 invalidate) {
  if (mainglobals.redrawdefaults || !entry || !entry->window || !IsValidWindowPtr(entry->window)) return;
  Rect port{};
  GetWindowPortBounds(entry->window, &port);
  const bool browsing = entry->tool == toolbrowse || entry->tool == 101;
  for (Handle list : {entry->cardspots, entry->backspots}) {
    const bool background = list == entry->backspots;
    const SInt16 count = SInt16(countof<spot>(list));
    for (SInt16 i = 0; i < count; ++i) {
      spot& s = recordsof<spot>(list)[i];
      auto c = static_cast<ControlRef>(s.control);
      if (!isversion4spot(&s) || !c || c == mainglobals.trackedcontrol || !shown(s)) continue;
      if (!(s.flags & spotflagdefault) && s.type != 218 && s.type != 214 && s.type != 215) continue;
      if (!IsValidControlHandle(c)) {
        s.control = nullptr;
        // A stale control is made anew and then goes through the same placing as the others; if
        // none can be made the spot is passed over.
        if (!(c = docontrolup(&s, background))) continue;
      }
      Rect r = s.rect;
      // From port to window coordinates. Both the scroll bar test and the control's bounds need
      // the shifted rectangle.
      OffsetRect(&r, SInt16(-port.left), SInt16(-port.top));
      if (s.type != 216 && touchesScrollbar(entry, &r)) continue;
      if ((s.flags & spotflagdefault) && !mainglobals.effectrunning && browsing) {
        const Boolean yes = true;
        SetControlData(c, 0, kControlPushButtonDefaultTag, 1, &yes);
        ShowControl(c);
      }
      SetControlBounds(c, &r);
      // Card controls stay hidden while the background is edited. The call does not draw, so the
      // invalidation after it is what gets the place repainted.
      SetControlVisibility(c, background || !entry->editingbackground, false);
      if (invalidate && s.type != 224) InvalWindowRect(entry->window, &r);
    }
  }
}

short touchesScrollbar(const wind* entry, const Rect* r) {
  if (!entry || !r) return 0;
  Rect near = *r;
  // Growing the rectangle by 6 on each side makes a near miss count: a control ending at 100
  // touches a bar that starts at 104, because 106 lies beyond it. Hidden or invalid bars are
  // ignored.
  InsetRect(&near, -6, -6);
  for (ControlRef bar : {entry->hscroll, entry->vscroll}) {
    if (!IsValidControlHandle(bar) || !IsControlVisible(bar)) continue;
    Rect bounds, common;
    GetControlBounds(bar, &bounds);
    if (SectRect(&bounds, &near, &common)) return 1;
  }
  return 0;
}

// Sets the members in a column when the rectangle is tall enough and in a row otherwise. An empty
// rectangle, such as the parked one, hides them. The members are found through the spot's control,
// so that must be set first.
void mapRadioGroupMembers(const spot* s, SInt16 count, const Rect* r) {
  std::vector<ControlRef> all;
  auto group = static_cast<ControlRef>(s->control);
  if (count <= 0 || !IsValidControlHandle(group)) return;
  members(*s, group, &all);
  if (all.empty()) return;
  const bool visible = !empty(*r);
  for (ControlRef m : all) visible ? ShowControl(m) : HideControl(m);
  // The height of one member: text size 12 gives 16, raised to 18, and size 20 gives 24.
  const int h = std::max(s->textsize + 4, 18);
  const int height = r->bottom - r->top, n = int(all.size());
  // A column needs more than nine fifths of a member's height. With h at 18 the limit is 32, so a
  // height of 33 makes a column and 32 a row.
  if (h * 9 / 5 < height) {
    // The tops are spread so that the last member ends at or just above the bottom: height 100, h
    // 18 and four members give a step of 27 and tops at 0, 27, 54 and 81. The inner max avoids
    // dividing by zero for a single member.
    const int step = std::max((height - h) / std::max(n - 1, 1), 0);
    for (int i = 0; i < n; ++i) {
      const SInt16 top = SInt16(r->top + i * step);
      const Rect place{top, r->left, SInt16(std::min<int>(top + h, r->bottom)), r->right};
      SetControlBounds(all[size_t(i)], &place);
    }
    return;
  }
  std::vector<int> widths;
  int sum = 0;
  for (ControlRef m : all) {
    Rect best{};
    GetBestControlRect(m, &best, nullptr);
    widths.push_back(best.right - best.left);
    sum += widths.back();
  }
  // The spare width is divided between the members. Widths 50, 60 and 40 in 200 leave a gap of 25
  // and places 0 to 75, 75 to 160 and 160 to 200, the last cut at the right edge. When the members
  // are too wide together the gap is negative and narrows them.
  const int gap = n > 1 ? (r->right - r->left - sum) / (n - 1) : 0;
  int left = r->left;
  for (int i = 0; i < n; ++i) {
    const int right = std::min<int>(left + widths[size_t(i)] + gap, r->right);
    const Rect place{r->top, SInt16(left), r->bottom, SInt16(right)};
    SetControlBounds(all[size_t(i)], &place);
    left = right;
  }
}

// Finds the nearest container before the spot in its list. On 1 the list and index are replaced by
// the container's; on 0 both are unchanged.
short spotparent(Handle* list, SInt16* index) {
  if (!list || !*list || !index || *index < 0 || *index >= countof<spot>(*list)) return 0;
  const spot& s = recordsof<spot>(*list)[*index];
  if (!isversion4spot(&s) || empty(s.rect)) return 0;
  const Handle back = mainglobals.current.backspots;
  auto search = [&](Handle in, SInt16 from) {
    for (SInt16 i = from; i >= 0; --i)
      if (qualifies(recordsof<spot>(in)[i], s.rect)) {
        *list = in;
        *index = i;
        return true;
      }
    return false;
  };
  if (search(*list, SInt16(*index - 1))) return 1;
  // A card spot with no container on the card goes on to the background, from its last spot
  // downwards. A spot that came from the background list is not searched for there twice.
  if (*list != back && back && search(back, SInt16(countof<spot>(back) - 1))) return 1;
  return 0;
}

// The colour procedure docontrolup installs on controls with automatic background. It finds the
// control's spot from its reference, then the container around it, and sets up that background, or
// the window's theme when there is none.
OSStatus Pfindbehindcolor(ControlRef control, SInt16 message, SInt16 depth, Boolean isColorDevice) {
  if (!IsValidControlHandle(control)) return errItemNotControl;
  if (message != kControlMsgSetUpBackground) return 1;
  WindowRef owner = GetControlOwner(control);
  if (!owner) return 0;
  const currentwindowscope current = entered(owner);
  const bool metal = ismetal(owner);
  // Metal erasing is assumed first, before the spot and its container are known.
  if (metal) setmetl(control, 1);
  eraseprocs(metal);
  const CTabHandle savedclut = mainglobals.currentclut;
  const SRefCon reference = GetControlReference(control);
  wind& entry = mainglobals.current;
  Handle list = reference < 0 ? entry.backspots : entry.cardspots;
  // Colours are looked up in the table of the spot's own layer. The saved table is put back on
  // both ways out below this point.
  mainglobals.currentclut = reinterpret_cast<CTabHandle>(reference < 0 ? entry.backclut : entry.cardclut);
  OSStatus result = 1;
  bool found = false;
  const UInt32 id = UInt32(std::labs(reference));
  for (SInt16 i = 0; i < SInt16(countof<spot>(list)); ++i) {
    const spot& s = recordsof<spot>(list)[i];
    if (s.id != id) continue;
    // A spot without area has no container to look for, so the background is left as it stands.
    if (empty(s.rect)) {
      mainglobals.currentclut = savedclut;
      return 0;
    }
    Handle boxlist = list;
    SInt16 boxindex = i;
    if (spotparent(&boxlist, &boxindex)) {
      const spot& box = recordsof<spot>(boxlist)[boxindex];
      ControlRef root = nullptr;
      // Off-screen rendering counts as active. Otherwise the window must be highlighted and its
      // root control active; a window without a root control goes by its highlight alone.
      const bool active = mainglobals.offscreenrender ||
                          (IsWindowHilited(owner) && (GetRootControl(owner, &root) != noErr || IsControlActive(root)));
      result = containerbackground(box, active, depth, isColorDevice, owner);
      // The property is written on the container's control, not on the one asking: 0 when the
      // container's background was set, 1 when it was not.
      if (metal && IsValidControlHandle(static_cast<ControlRef>(box.control)))
        setmetl(static_cast<ControlRef>(box.control), result == noErr ? 0 : 1);
      found = true;
    }
    break;
  }
  // Reached when the spot is unknown or has no container. The window's theme brush is set, and the
  // erase procedures are chosen again after it.
  if (!found) {
    SetThemeBackground(getheme(&entry), depth, isColorDevice);
    eraseprocs(metal);
    result = 1;
  }
  mainglobals.currentclut = savedclut;
  return result;
}

OSStatus PdrawRTsetidlerBGproc(ControlRef control, SInt16, ControlDrawNext next) {
  // These early exits come before next is called, so the control is left to its ordinary drawing.
  if (!IsValidControlHandle(control) || !IsControlVisible(control)) return eventNotHandledErr;
  WindowRef owner = GetControlOwner(control);
  wind entry{};
  if (!owner || !getwind(owner, &entry) || !GetWindowPort(owner)) return eventNotHandledErr;
  ThemeDrawingState state = nullptr;
  // The state is saved before the window background is changed and put back after drawing. The
  // true passed to SetThemeDrawingState also disposes of it.
  GetThemeDrawingState(&state);
  SetThemeWindowBackground(owner, getheme(&entry), true);
  next(control);
  if (state) SetThemeDrawingState(state, true);
  return noErr;
}

OSStatus PdrawRTDrawMetalWindowControl(ControlRef control, SInt16 part, ControlDrawNext next) {
  if (!IsValidControlHandle(control)) return eventNotHandledErr;
  WindowRef owner = GetControlOwner(control);
  // Takes over only the drawing of the whole control, part 0, in a metal window.
  if (!owner || !ismetal(owner) || part != 0) return eventNotHandledErr;
  wind entry{};
  if (!getwind(owner, &entry)) return eventNotHandledErr;
  const currentwindowscope current = entered(owner);
  // Stays 1, metal, when the control has no such property.
  SInt16 metal = 1;
  GetControlProperty(control, kCreator, fourcc("Metl"), sizeof metal, nullptr, &metal);
  const GrafPtr port = CurrentPort();
  // Read before eraseprocs replaces the port's procedures, so that they can be put back while a
  // theme button is tracked. At other times the port is left with the standard ones.
  const CQDProcs* saved = port ? port->grafProcs : nullptr;
  eraseprocs(metal != 0);
  next(control);
  // A theme button being tracked keeps the procedures its click draws with.
  const objread* tracking = mainglobals.trackeddescriptor;
  if (port && tracking && tracking->spotlist) SetPortGrafProcs(port, saved);
  else eraseprocs(false);
  return noErr;
}
