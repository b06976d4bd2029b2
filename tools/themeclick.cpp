// Browse clicks on theme buttons, tracked by their live controls.
#include "tools/themeclick.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/controlparts.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/theme/drawingstate.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "render/cardgeometry.h"
#include "render/controlbuilders.h"
#include "render/controllife.h"
#include "render/controlsettings.h"
#include "render/imagewellprobe.h"
#include "render/redraw.h"
#include "render/spotgeometry.h"
#include "render/windowtheme.h"
#include "shell/globals.h"
#include "shell/userproptext.h"
#include "store/objread.h"
#include "render/spotfields.h"
#include "store/objectrecords.h"
#include "tools/autohilite.h"
#include "tools/clicksend.h"
#include "tools/simulatedmouse.h"

namespace {

enum : SInt16 {
  kRoundRect = 201,
  kRadio = 203,
  kCheckBox = 204,
  kBevel = 205,
  kPopup = 206,
  kRound = 207,
  kSlider = 209,
  kTabs = 210,
  kImageWell = 211,
  kDisclosure = 212,
  kScrollBar = 213,
  kProgress = 214,
  kIndeterminate = 215,
  kRelevance = 216,
  kLittleArrows = 217,
  kChasingArrows = 218,
  kTriangle = 219,
  kPrimaryGroup = 220,
  kSecondaryGroup = 221,
  kPlacard = 223,
  kType224 = 224,
  kWindowHeader = 225,
  kListHeader = 226,
  kSeparator = 228,
  kDataBrowser = 229,
  kSegmented = 230,
};
constexpr SInt16 kMenuBehaviour = 0x400;

// The button being tracked, kind refnone between clicks; the action's last part and control.
objread trackread{};
SInt16 prevcode = 0;
ControlRef prevctl = nullptr;
short trackingerror = 0;
// The port's drawing state from before the click: normal while the control tracks, the caller's
// again for the messages.
ThemeDrawingState savedtheme = nullptr;

spot* tracked() {
  Handle spots = trackread.spotlist;
  if (trackread.kind != refspot || !spots || trackread.spotindex >= countof<spot>(spots)) return nullptr;
  return &recordsof<spot>(spots)[trackread.spotindex];
}
bool onbackground() { return trackread.spotlist == mainglobals.current.backspots; }
ControlRef livecontrol(const spot* s) {
  ControlRef c = static_cast<ControlRef>(s->control);
  return IsValidControlHandle(c) ? c : nullptr;
}
short send(const std::string& message) { return sendtospot(trackread.spotlist, trackread.spotindex, message.c_str()); }
std::string format(const char* f, long a, long b = 0) {
  char text[64];
  std::snprintf(text, sizeof text, f, a, b);
  return text;
}
bool simulated() { return mainglobals.simulatedclick != 0; }

void savethemestate() {
  if (savedtheme) DisposeThemeDrawingState(savedtheme);
  if (GetThemeDrawingState(&savedtheme) == noErr) NormalizeThemeDrawingState();
}
void restorethemestate() {
  if (savedtheme) SetThemeDrawingState(savedtheme, false);
}
// The window's own theme background, on its port and the window.
void restorethemebackground() {
  const GrafPtr port = CurrentPort();
  setwindowtheme(&mainglobals.current, port ? GetPixDepth(GetPortPixMap(port)) : 32);
}

// A change the control would show at once is made while it stands hidden far off, the update
// flag raised; then it goes back to its place and shows.
template <class Change>
void changefaroff(ControlRef c, Change change) {
  Rect home{};
  GetControlBounds(c, &home);
  parkcontrol(c);
  mainglobals.updateinprogress = 1;
  change();
  mainglobals.updateinprogress = 0;
  SetControlBounds(c, &home);
  ShowControl(c);
}

bool isradiogroup(ControlRef c) {
  UInt16 n = 0;
  return c && CountSubControls(c, &n) == noErr && n > 0;
}
// A group box that carries "popupData" is built as a popup group box.
bool groupwithmenu(const spot* s) {
  std::string items;
  return (s->type == kPrimaryGroup || s->type == kSecondaryGroup) && userproptext(s->userprops, "popupData", &items);
}
// The menu item the click leaves chosen, 0 for a button without a menu.
SInt16 menuitem(const spot* s, ControlRef c) {
  SInt16 item = 0;
  if (s->type == kBevel && getBevelBtnBehavior(s) == kMenuBehaviour) GetBevelButtonMenuValue(c, &item);
  else if (s->type == kPopup || groupwithmenu(s)) item = SInt16(GetControl32BitValue(c));
  return item;
}

// Kinds that only show something: the press counts as inside while the mouse is on the button.
bool showsonly(SInt16 type) {
  switch (type) {
    case kPlacard: case kListHeader: case kWindowHeader: case kProgress: case kRelevance: case kIndeterminate:
    case kDataBrowser: case kChasingArrows: case kPrimaryGroup: case kSecondaryGroup:
      return true;
    default:
      return false;
  }
}

void recordvalue(spot* s, SInt16 value) {
  setcontrolvalue(s, value);
  recordlayerchange(trackread.spotlist, "A control's new state is");
}

// The part the mouse is in, or 0, as the kinds that do not track see it.
SInt16 inrectpart(const spot& s, SInt16 part) {
  Point p{};
  getmouse(&p);
  return PtInRect(p, &s.rect) ? SInt16(kControlIndicatorPart) : part;
}

short stilldownbytype(spot* s, ControlRef c, SInt16 part, SInt32 value) {
  switch (s->type) {
    case kProgress: case kIndeterminate: case kRelevance: case kChasingArrows: case kPlacard: case kWindowHeader:
    case kListHeader: case kDataBrowser:
      part = inrectpart(*s, part);
      [[fallthrough]];
    case kRoundRect: case kRound: case kTabs: case kImageWell: case kDisclosure: case kTriangle: case kSeparator:
    case kSegmented: case kRadio: case kCheckBox:
      if (c == prevctl && part == prevcode) return 0;
      recordvalue(s, SInt16(value));
      return send(part ? "mouseStillDown in" : "mouseStillDown out");
    case kPopup:
      return 0;
    case kSlider:
      if (value == getcontrolvalue(s)) return 0;
      recordvalue(s, SInt16(value));
      return send(format("mouseStillDown %ld", value));
    case kScrollBar: {
      const SInt32 lo = GetControl32BitMinimum(c), hi = GetControl32BitMaximum(c);
      const SInt32 page = getviewsize(s) ? getviewsize(s) : 10;  // 0 is the default step
      SInt32 now = value;
      const char* word = "none";
      switch (part) {
        case kControlPageUpPart: now = std::max(value - page, lo), word = "pageUp"; break;
        case kControlUpButtonPart: now = std::max(value - 1, lo), word = "up"; break;
        case kControlDownButtonPart: now = std::min(value + 1, hi), word = "down"; break;
        case kControlPageDownPart: now = std::min(value + page, hi), word = "pageDown"; break;
        case kControlIndicatorPart: word = "thumb"; break;
        default: break;
      }
      if (now == getcontrolvalue(s)) return 0;
      setcontrolvalue(s, SInt16(now));
      if (part != kControlIndicatorPart) SetControl32BitValue(c, now);
      recordlayerchange(trackread.spotlist, "A control's new state is");
      return send(std::string("mouseStillDown ") + word);
    }
    case kLittleArrows: {
      SInt32 now = value;
      if (part == kControlUpButtonPart) now = std::min(value + 1, GetControl32BitMaximum(c));
      if (part == kControlDownButtonPart) now = std::max(value - 1, GetControl32BitMinimum(c));
      if (now == getcontrolvalue(s)) return 0;
      setcontrolvalue(s, SInt16(now));
      SetControl32BitValue(c, now);
      recordlayerchange(trackread.spotlist, "A control's new state is");
      return send(format("mouseStillDown %ld", now));
    }
    default:
      return send("mouseStillDown");
  }
}

// A handler may take the tracked control down or leave it without bounds while the mouse is
// held: it comes up again where its button is, on the background when its reference is negative.
Rect boundsof(ControlRef c) {
  Rect r{};
  GetControlBounds(c, &r);
  return r;
}
void bringbackup(spot* s, ControlRef c) { docontrolup(s, GetControlReference(c) < 0); }

// Manual tracking of a button without autoHilite: whether the button went up on it.
short trackmanually(SInt16 navigation, bool* inside) {
  *inside = true;
  while (stilldown()) {
    Point p{};
    getmouse(&p);
    if (spot* s = tracked()) *inside = PtInRect(p, &s->rect);
    if (const short r = send("mouseStillDown"); clickfailed(r)) return r;
    if (mainglobals.changecount != navigation) return kNavigated;
  }
  if (mousesim.sender == senderreal)
    if (spot* s = tracked()) {
      const Point up = releasepoint();
      *inside = PtInRect(up, &s->rect);
    }
  return 0;
}

// An image well the toolkit draws wrongly is tracked by hand: released on it, it was released in
// the part pressed.
short trackbrokenwell(SInt16 part, SInt16 navigation, SInt16* released) {
  bool inside = true;
  const short r = trackmanually(navigation, &inside);
  *released = inside ? part : SInt16(kControlNoPart);
  return r;
}

// The menu item's text becomes the button's name, and its title when the name shows.
void nameafteritem(spot* s, ControlRef c, SInt16 item) {
  MenuRef menu = GetControlPopupMenuHandle(c);
  if (!menu || item <= 0) return;
  Str255 text{};
  GetMenuItemText(menu, MenuItemIndex(item), text);
  if (!s->name) s->name = NewHandle(0);
  PtrToXHand(text + 1, s->name, text[0]);
  if (s->flags & spotflagshowname) changefaroff(c, [&] { SetControlTitle(c, text); });
}

// The button's record after tracking, from its control.
void updatebutton(spot* s, ControlRef c, bool inside, SInt16 part, SInt16 item) {
  const bool taken = inside || simulated();
  if (taken) {
    if (s->type == kTabs || s->type == kSegmented) changefaroff(c, [&] { SetControl32BitValue(c, part); });
    if (item > 0) nameafteritem(s, c, item);
  }
  const bool outsidekept = s->type == kScrollBar || s->type == kLittleArrows || s->type == kType224 ||
                           s->type == kPopup || s->type == kRadio || item > 0;
  if (taken || outsidekept) {
    setcontrolmin(s, SInt16(GetControl32BitMinimum(c)));
    setcontrolmax(s, SInt16(GetControl32BitMaximum(c)));
    setcontrolvalue(s, s->type == kBevel && item > 0 ? item : SInt16(GetControl32BitValue(c)));
  }
  docontroldown(s);
  recordlayerchange(trackread.spotlist, "A control's new state is");
  if (mainglobals.controldumpdeferred) {
    if (mainglobals.current.window) InvalWindowRect(mainglobals.current.window, &s->rect);
    dumpspotcontrol(s);
    s->control = nullptr;
    drawread(&trackread);
    mainglobals.controldumpdeferred = 0;
  }
}

void followvalue(spot* s, SInt16 value) {
  if (value) s->flags |= spotflaghilited;
  else s->flags &= ~UInt32(spotflaghilited);
  recordlayerchange(trackread.spotlist, "A control's new state is");
}

// The message that ends an autoHilite click, by the button's kind.
std::string finalmessage(spot* s, ControlRef c, SInt16 oldvalue, SInt16 item) {
  const SInt16 value = getcontrolvalue(s);
  switch (s->type) {
    case kTabs: case kSegmented:
      drawread(&trackread);
      return format("mouseUp %ld, %ld", value, oldvalue);
    case kPopup:
      return format("mouseUp %ld", value);
    case kPrimaryGroup: case kSecondaryGroup:
      return item > 0 ? format("mouseUp %ld", value) : "mouseUp";
    case kBevel: {
      if (item > 0) return format("mouseUp %ld", value);
      const SInt16 behaviour = getBevelBtnBehavior(s);
      if (behaviour == kControlBehaviorToggles || behaviour == kControlBehaviorSticky) followvalue(s, value);
      return "mouseUp";
    }
    case kRadio:
      if (!isradiogroup(c)) {
        followvalue(s, value);
        return "mouseUp";
      }
      if (ControlRef member = nullptr; GetIndexedSubControl(c, UInt16(value), &member) == noErr && member) {
        Str255 title{};
        GetControlTitle(member, title);
        if (!s->name) s->name = NewHandle(0);
        PtrToXHand(title + 1, s->name, title[0]);
        recordlayerchange(trackread.spotlist, "A control's new state is");
      }
      return format("mouseUp %ld", value);
    case kCheckBox:
      followvalue(s, value);
      return "mouseUp";
    default:
      return "mouseUp";
  }
}

// Little arrows say which arrow was pressed.
std::string mousedownmessage(SInt16 type, SInt16 part) {
  if (type != kLittleArrows) return "mouseDown";
  return part == kControlUpButtonPart ? "mouseDown up" : part == kControlDownButtonPart ? "mouseDown down" : "mouseDown ";
}

// The tracking of an autoHilite button's control: the part released in (ignored when the press
// is on no part), or a message's error.
short trackcontrol(spot* s, Point pt, SInt16 navigation, SInt16* released, bool* ignored) {
  ControlRef c = docontrolup(s, onbackground());
  const SInt16 part = c ? TestControl(c, pt) : SInt16(kControlNoPart);
  docontroldown(s);
  *ignored = part == kControlNoPart;
  if (*ignored) return 0;
  if (const short r = send(mousedownmessage(s->type, part)); clickfailed(r)) return r;
  if (mainglobals.changecount != navigation) return kNavigated;
  if (!(s = tracked()) || !(c = docontrolup(s, onbackground()))) return 0;
  mainglobals.trackedcontrol = c;
  savethemestate();
  if (s->type == kImageWell && imagewellisbroken()) return trackbrokenwell(part, navigation, released);
  trackingerror = 0;
  *released = TrackControl(c, pt, PtoolRTtrackbtn);
  if (trackingerror) return trackingerror;
  if (mainglobals.changecount != navigation || !(s = tracked())) return 0;
  s->control = c;
  const bool toggles = s->type == kCheckBox || (s->type == kRadio && !isradiogroup(c));
  if (*released && toggles && (s->flags & spotflagmixedvalue)) {
    s->flags ^= spotflaghilited;
    const SInt16 value = (s->flags & spotflaghilited) ? 2 : 0;
    SetControl32BitValue(c, value);
    setcontrolvalue(s, value);
  }
  return 0;
}

// After every click the tracked window's port is clipped to all of itself again, less the bars
// of a scrolling window.
void cliptrackedport() {
  WindowRef window = trackread.location.window;
  if (!window || !IsValidWindowPtr(window)) return;
  SetPort(GetWindowPort(window));
  Rect r{};
  lowgetinterior(trackread.location, &r);
  ClipRect(&r);
}

// A click made by a handler during another click leaves the outer one's button, drawing state
// and descriptor as they were.
class outerclick {
 public:
  outerclick() : read_(trackread), theme_(savedtheme), descriptor_(mainglobals.trackeddescriptor) {
    savedtheme = nullptr;
  }
  ~outerclick() {
    if (savedtheme) DisposeThemeDrawingState(savedtheme);
    savedtheme = theme_;
    trackread = read_;
    mainglobals.trackeddescriptor = descriptor_;
  }
  outerclick(const outerclick&) = delete;
  outerclick& operator=(const outerclick&) = delete;

 private:
  objread read_;
  ThemeDrawingState theme_;
  const objread* descriptor_;
};

short runclick(Point pt, SInt16 navigation) {
  spot* s = tracked();
  const bool autohilite = (s->flags & spotflagautohilite) != 0;
  bool inside = true;
  SInt16 released = kControlNoPart;
  bool ignored = false;
  short tracking = 0;
  if (!autohilite) {
    if (const short r = send("mouseDown"); clickfailed(r)) return r;
    if (mainglobals.changecount != navigation) return kNavigated;
    savethemestate();
    tracking = trackmanually(navigation, &inside);
  } else {
    tracking = trackcontrol(s, pt, navigation, &released, &ignored);
  }
  // The messages from here on, the last one included, go out in the caller's drawing state.
  restorethemestate();
  if (tracking || ignored) return tracking;
  getmouse(&pt);
  mainglobals.trackedcontrol = nullptr;
  if (mainglobals.changecount != navigation) return kNavigated;
  if (!(s = tracked())) return 0;
  std::string message = "mouseUp";
  if (autohilite) {
    ControlRef c = livecontrol(s);
    if (!c) return 0;
    inside = released != kControlNoPart || (s->type == kRadio && GetControl32BitValue(c) != getcontrolvalue(s));
    const SInt16 item = menuitem(s, c);
    if (showsonly(s->type) && !groupwithmenu(s)) inside = PtInRect(pt, &s->rect);
    const SInt16 oldvalue = getcontrolvalue(s);
    updatebutton(s, c, inside, released, item);
    if (inside || simulated()) message = finalmessage(s, c, oldvalue, item);
  }
  // A release outside says "mouseRelease" over the window's own theme background; after a release
  // inside the button is drawn again over it.
  const bool releasedinside = inside || simulated();
  if (!releasedinside) restorethemebackground();
  const short r = send(releasedinside ? message : "mouseRelease");
  if (clickfailed(r)) return r;
  // The click is over once its last message is sent: a handler that went elsewhere leaves only
  // the redraw of a button no longer shown undone, as for classic buttons.
  if (mainglobals.changecount != navigation) return 0;
  if ((s = tracked())) {
    // What a handler of the last message changed of the drawing state does not outlive the click.
    restorethemestate();
    restorethemebackground();
    recordlayerchange(trackread.spotlist, "A control's new state is");
    if (s->type != kPopup) drawread(&trackread);
  }
  return 0;
}

}  // namespace

void PtoolRTtrackbtn(ControlRef control, SInt16 part) {
  mainglobals.erasingrects = 0;
  mainglobals.erasingregions = 0;
  spot* s = tracked();
  if (!s) return;
  const SInt32 value = GetControl32BitValue(control);
  if (const Rect b = boundsof(control); EqualRect(&b, &kParkedRect)) bringbackup(s, control);
  const short r = stilldownbytype(s, control, part, value);
  prevcode = part;
  prevctl = control;
  if (r) {
    trackingerror = r;
    return;
  }
  const Rect b = boundsof(control);
  if ((s = tracked()) && (s->type == kScrollBar || s->type == kSlider) && EmptyRect(&b)) bringbackup(s, control);
}

short themeclick(Handle spots, SInt16 index, Point pt, SInt16 navigation) {
  const wind& current = mainglobals.current;
  const outerclick outer;
  prevcode = 0;
  prevctl = nullptr;
  trackread = objread{};
  trackread.kind = refspot;
  trackread.location = current;
  trackread.spotindex = index;
  trackread.spotlist = spots;
  trackread.holderstoreid = spots == current.backspots ? current.backstoreid : current.cardstoreid;
  mainglobals.trackeddescriptor = &trackread;
  const short result = runclick(pt, navigation);
  mainglobals.trackedcontrol = nullptr;
  cliptrackedport();
  if (current.window) SetPort(GetWindowPort(current.window));
  mainglobals.controldumpdeferred = 0;
  return result;
}
