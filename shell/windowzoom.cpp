// Zooming a card window between its standard state (the screen, capped by the limits and the
// card) and the user's own size, with the scroll bars placed again afterwards.
#include "platform/gui/controls.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/screens.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "render/cardgeometry.h"
#include "render/economyflush.h"
#include "render/offscreen.h"
#include "render/redraw.h"
#include "render/screenlock.h"
#include "script/messagesend.h"
#include "shell/browseinput.h"
#include "shell/globals.h"
#include "shell/messagebox.h"
#include "shell/windowkinds.h"
#include "shell/windowlimits.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/objectrecords.h"

#include <algorithm>

namespace {

constexpr short kAborted = -998;

SInt16 width(const Rect& r) { return SInt16(r.right - r.left); }
SInt16 height(const Rect& r) { return SInt16(r.bottom - r.top); }

// Steps three and four after the message: the window takes the rectangle.
void zoomto(WindowRef window, Rect target, bool out) {
  SetPort(GetWindowPort(window));
  lockscreen();
  rectowind(&target, window);
  wind& entry = mainglobals.current;
  if (limitedtocard(entry) && window != mainglobals.msgwindow) {
    Rect content{};
    windtorect(window, &content);
    storewindowrect(entry, content);
    pullscrollvalues(entry);
    modeup(window);
  } else if (window == mainglobals.msgwindow) {
    runmess(stepresize, 1);
  } else {
    runedit(stepresize, 1, window);
  }
  Rect whole{};
  GetWindowPortBounds(window, &whole);
  InvalWindowRect(window, &whole);
  // The state is where the window went: the window system places a maximised window itself.
  Rect taken{};
  windtorect(window, &taken);
  if (out)
    SetWindowStandardState(window, &taken);
  else
    SetWindowUserState(window, &taken);
  minidrawedit(&entry, nullptr);
}

}  // namespace

void doCustomZoom(WindowRef window) {
  if (!IsValidWindowPtr(window)) return;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  wind& entry = mainglobals.current;
  Rect whole{};
  GetWindowPortBounds(window, &whole);
  InvalWindowRect(window, &whole);
  Rect out{};
  CalculateZoomOutRect(&out, window);
  limitzoom(&out, entry);
  Rect now{}, standard{};
  windtorect(window, &now);
  GetWindowStandardState(window, &standard);
  const bool instandard = EqualRect(&now, &out) || EqualRect(&now, &standard);
  const bool hshow = IsControlVisible(entry.hscroll), vshow = IsControlVisible(entry.vscroll);
  const bool card = windowkind(window, 100) && window != mainglobals.msgwindow;
  if (!instandard) {
    static const unsigned char kZoomOut[] = "\x12zoomWindow zoomout";
    if (card && cardsend(kZoomOut, 0, window) == kAborted) return;
    // Coming back needs the size the user had: the window system would record it here.
    SetWindowUserState(window, &now);
    zoomto(window, out, true);
  } else {
    Rect user{};
    GetWindowUserState(window, &user);
    Point minimum{};
    if (width(user) == width(out) && height(user) == height(out) && sizeproperty(entry, "minimumSize", &minimum)) {
      user.right = SInt16(user.left + minimum.h);
      user.bottom = SInt16(user.top + minimum.v);
      SetWindowUserState(window, &user);
    }
    if (width(user) <= 0 || height(user) <= 0) return;  // never zoomed out: nothing to come back to
    limitzoom(&user, entry);
    static const unsigned char kZoomIn[] = "\x11zoomWindow zoomin";
    if (card && cardsend(kZoomIn, 0, window) == kAborted) return;
    zoomto(window, user, false);
  }
  movebars(window, entry.hscroll, entry.vscroll, hshow, vshow);
  unlockscreen();
  EconomyFlush(GetWindowPort(window), nullptr);
  SetPort(saved);
}

void movebars(WindowRef window, ControlRef hbar, ControlRef vbar, Boolean hshow, Boolean vshow) {
  Rect r{};
  GetWindowPortBounds(window, &r);
  OffsetRect(&r, SInt16(-r.left), SInt16(-r.top));
  // Control bounds are content coordinates here, whatever the port's origin.
  const SInt16 bar = mainglobals.scrollbarwidth;
  MoveControl(vbar, SInt16(r.right - bar), SInt16(r.top - 1));
  SizeControl(vbar, 16, SInt16(height(r) - 13));
  MoveControl(hbar, -1, SInt16(r.bottom - bar));
  SizeControl(hbar, SInt16(width(r) - 13), 16);
  const auto views = [&] {
    SetControlViewSize(vbar, height(r) - 12);
    SetControlViewSize(hbar, width(r) - 12);
  };
  views();
  if (vshow) ShowControl(vbar);
  if (hshow) ShowControl(hbar);
  if (windowkind(window, 100) && window != mainglobals.msgwindow) {
    static const unsigned char kResizeWindow[] = "\x0cresizeWindow";
    cardsend(kResizeWindow, 0, window);
  }
  views();
  if (vshow && !IsControlVisible(vbar)) ShowControl(vbar);
  if (hshow && !IsControlVisible(hbar)) ShowControl(hbar);
}

OSStatus PeditRTHandleWindowMenuZooms(EventHandlerCallRef, EventRef event, void*) {
  WindowRef window = nullptr;
  GetEventParameter(event, kEventParamDirectObject, typeWindowRef, nullptr, sizeof window, nullptr, &window);
  wind entry{};
  if (getwind(window, &entry)) {
    if (mainglobals.current.window && mainglobals.current.window != window)
      putwind(mainglobals.current.window, &mainglobals.current);
    mainglobals.current = entry;
    doCustomZoom(window);
  }
  return noErr;  // the system never zooms a card window itself
}
