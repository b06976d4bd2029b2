// resetproc: the window object's style, flags, rectangle and name carried over to its live window.
#include "platform/core/memory.h"
#include "platform/gui/controls.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/screens.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "render/cardgeometry.h"
#include "render/offscreen.h"
#include "render/redraw.h"
#include "render/screenlock.h"
#include "render/windowstyle.h"
#include "render/windowtheme.h"
#include "shell/currentwindow.h"
#include "shell/shellutils.h"
#include "shell/windowmanagement.h"
#include "store/objectrecords.h"
#include "values/osprobes.h"
#include "values/strings.h"

namespace {

// Brings a live window into line with its stored window object. resetproc makes the entry current
// and applies attributes and window kind first; then, with screen updates locked and the clip
// empty, it resets scroll bars, position, title, class and theme background. The helpers work on
// the same object record, and placewindow writes the rectangle it settles on back into it. The
// current window, the lock and the port are put back at the end.
constexpr UInt16 kContentRegion = 33;

// The attribute goes into either the set mask or the clear mask, with zero in the other, so the
// window's other attributes stay as they are.
void change(WindowRef window, UInt32 attribute, bool set) {
  ChangeWindowAttributes(window, set ? attribute : 0, set ? 0 : attribute);
}

// An attribute the platform takes only while the window is of the utility class.
void addasutility(WindowRef window, UInt32 attribute) {
  // The window ends in class 12 whatever class it had before, which is why this is called for the
  // palette style alone.
  HIWindowChangeClass(window, 5);
  change(window, attribute, true);
  HIWindowChangeClass(window, 12);
}

// User, ideal and zoomed states of a scrolling window, adding its zoom box when asked for.
void setzoomstates(WindowRef window, const windowobject& object) {
  // A window that already has its zoom box takes the object's rectangle as user state; one that
  // gains the box here takes its present port bounds. With neither, no state is set.
  WindowAttributes attributes = 0;
  GetWindowAttributes(window, &attributes);
  if (attributes & windattrzoom) {
    SetWindowUserState(window, &object.rect);
    SetWindowIdealUserState(window, &object.rect);
  } else if (object.flags & windflagzoombox) {
    change(window, windattrzoom, true);
    Rect bounds;
    GetPortBounds(GetWindowPort(window), &bounds);
    SetWindowUserState(window, &bounds);
    SetWindowIdealUserState(window, &bounds);
  } else {
    return;
  }
  GDHandle device = nullptr;
  Rect available{};
  // The zoomed size is worked out for the screen that holds the largest part of the window's
  // content.
  GetWindowGreatestAreaDevice(window, kContentRegion, &device, nullptr);
  GetAvailableWindowPositioningBounds(device, &available);
  Rect offscreen;
  GetOffScreenBounds(&offscreen);
  const Rect zoomed = windowstandardstate(offscreen, menubarheight(), available);
  SetWindowStandardState(window, &zoomed);
}

// The style's attributes must be applied before setzoomstates, which reads the zoom attribute back
// from the window to choose its case.
void setattributes(WindowRef window, windowobject* object) {
  const SInt16 style = object->style;
  const windattrchanges changes = windowstyleattributes(style, object->flags, RunningOnCarbonXdothree() != 0);
  for (int i = 0; i < changes.count; ++i) change(window, changes.changes[size_t(i)].attribute, changes.changes[size_t(i)].set);
  if (style == windstylescrolling) setzoomstates(window, *object);
  if (style == windstylepalette) {
    if (object->flags & windflagpalette200) addasutility(window, windattrpalette200);
    if (object->flags & windflagsidetitle) addasutility(window, windattrsidetitlebar);
    collapsedpalette(object->flags, &object->rect);
  }
}

// Class 12 windows leave the window menu whatever windflagnotinmenu says: the attribute is cleared
// while the window is briefly of class 6. Other classes follow the flag.
void setclass(WindowRef window, const windowobject& object) {
  const UInt32 windowclass = windowstyleclass(object.style);
  if (windowclass == 12) {
    HIWindowChangeClass(window, 6);
    change(window, windattrinwindowmenu, false);
    HIWindowChangeClass(window, 12);
    BringToFront(window);
    return;
  }
  HIWindowChangeClass(window, windowclass);
  change(window, windattrinwindowmenu, !(object.flags & windflagnotinmenu));
}

void placewindow(wind* entry, WindowRef window, windowobject* object) {
  Rect r = object->rect;
  limitrect(&r);
  if (windowrebuilding()) limitrectoback(&r, entry);
  // Centring comes after the limits, so it has the last word on position. A main screen 1024 wide
  // and 768 high gives the centre (512, 384).
  if (object->flags & windflagcentre) {
    const Rect screen = (**GetMainDevice()).gdRect;
    loctorect(SInt16((screen.left + screen.right) / 2), SInt16((screen.top + screen.bottom) / 2), &r);
  }
  object->rect = r;
  rectowind(&r, window);
}

void settitle(WindowRef window, const windowobject& object) {
  Str255 title;
  handtostring(object.name, title);
  // Palettes may stay untitled; every other window shows at least the default name.
  if (object.style != windstylepalette) checkname(title);
  SetWTitle(window, title);
}

}  // namespace

void resetproc(wind* entry) {
  windparts parts{};
  getwindparts(entry, &parts);
  if (!parts.window || !parts.windowobject) return;
  // The port is noted before swapincurrentwind and restored after restorecurrentwind, so the
  // caller gets back both as they were.
  GrafPtr savedport = CurrentPort();
  Handle saved = swapincurrentwind(entry);
  windowobject* object = reinterpret_cast<windowobject*>(*parts.windowobject);
  setattributes(parts.window, object);
  SetWindowKind(parts.window, windowstylekind(object->style));
  GrafPtr port = GetWindowPort(parts.window);
  SetPort(port);
  lockscreen();
  const Rect nothing{0, 0, 0, 0};
  // The empty clip keeps the control changes below from painting into the port before the window
  // is in its final state.
  ClipRect(&nothing);
  for (ControlRef bar : {parts.hbar, parts.vbar}) {
    if (!bar) continue;
    // Both bars return to zero whatever the style, and are shown just for scrolling windows.
    SetControl32BitValue(bar, 0);
    if (object->style == windstylescrolling)
      ShowControl(bar);
    else
      HideControl(bar);
  }
  placewindow(entry, parts.window, object);
  settitle(parts.window, *object);
  setclass(parts.window, *object);
  SetThemeWindowBackground(parts.window, getheme(entry), false);
  clipup();
  // A pnVis of 0 is a visible pen; with the pen hidden, drawedit is skipped.
  if (port->pnVis == 0) drawedit(entry, nullptr);
  restorecurrentwind(saved);
  unlockscreen();
  SetPort(savedport);
}
