// Growing a card window with its grow box, within the global limits, the size properties and,
// for a window limited to its card, the card plus its scroll bars.
#include "externals/xrtnevents.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "render/cardgeometry.h"
#include "render/economyflush.h"
#include "render/redraw.h"
#include "render/screenlock.h"
#include "script/messagesend.h"
#include "shell/browseinput.h"
#include "shell/globals.h"
#include "shell/windowkinds.h"
#include "shell/windowlimits.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/objectrecords.h"

#include <algorithm>

namespace {


// Writes the current entry back and makes the window's entry current.
bool makecurrent(WindowRef window) {
  wind entry{};
  if (!getwind(window, &entry)) return false;
  if (mainglobals.current.window && mainglobals.current.window != window)
    putwind(mainglobals.current.window, &mainglobals.current);
  mainglobals.current = entry;
  return true;
}

bool hasgrowbox(const wind& entry) {
  return entry.windowrecord && *entry.windowrecord &&
         (recordsof<windowobject>(entry.windowrecord)->flags & windowflaggrowbox);
}

}  // namespace

Rect growlimits(const wind& entry) {
  const bool hbar = IsControlVisible(entry.hscroll), vbar = IsControlVisible(entry.vscroll);
  Rect limits = windowsizelimits(entry);
  if (limitedtocard(entry) && !(backgroundflags(entry) & backflagcardfollowswindow) && entry.backrecord) {
    const back* background = recordsof<back>(entry.backrecord);
    const SInt16 bar = mainglobals.scrollbarwidth;
    limits.bottom = std::min<SInt16>(limits.bottom, SInt16(background->cardheight + (hbar ? bar : 0)));
    limits.right = std::min<SInt16>(limits.right, SInt16(background->cardwidth + (vbar ? bar : 0)));
    limits.bottom = std::max(limits.bottom, limits.top);
    limits.right = std::max(limits.right, limits.left);
  }
  return limits;
}

void setframelimits(WindowRef window) {
  wind entry{};
  if (!getwind(window, &entry)) return;
  Rect limits = growlimits(entry);
  limits.bottom = std::min(limits.bottom, mainglobals.growlimit.bottom);
  limits.right = std::min(limits.right, mainglobals.growlimit.right);
  SetWindowResizeLimits(window, &limits);
}

namespace {

void growclick(WindowRef window) {
  if (sendxrtnevent(window, kXrtnGrowClick, &mainglobals.theevent)) return;
  if (windowkind(window, 103) || windowkind(window, 131)) return;
  wind probe{};
  if (!getwind(window, &probe) || !hasgrowbox(probe) || !makecurrent(window)) return;
  Rect limits = growlimits(mainglobals.current);
  // Live redraw while the frame is dragged is the frame's own (the platform sends no bounds
  // changes during a tracked grow): the window is laid out once at the end. A resize of the frame
  // by the user was heard step by step by the live-resize handler and ends here.
  const UInt32 size = GrowWindow(window, mainglobals.theevent.where, &limits);
  if (size == 0) return;
  const SInt16 width = std::min<SInt16>(SInt16(size & 0xFFFF), mainglobals.growlimit.right);
  const SInt16 height = std::min<SInt16>(SInt16(size >> 16), mainglobals.growlimit.bottom);
  windowresized(window, width, height);
}

}  // namespace

void HandleGrowClick(WindowRef window) {
  growclick(window);
  SettleWindowFrame(window);
}

void windowresized(WindowRef window, SInt16 width, SInt16 height) {
  if (!makecurrent(window)) return;
  const wind& entry = mainglobals.current;
  lockscreen();
  SizeWindow(window, width, height, false);
  if (limitedtocard(entry)) {
    Rect content{};
    windtorect(window, &content);
    storewindowrect(entry, content);
    pullscrollvalues(entry);
  }
  runedit(stepresize, 1, window);
  clipdown();
  clipup();
  static const unsigned char kResizeWindow[] = "\x0cresizeWindow";
  cardsend(kResizeWindow, 0, window);
  if (IsValidWindowPtr(window)) {  // the handler may have closed it
    const SInt16 locked = mainglobals.lockmessages;
    mainglobals.lockmessages = 1;
    minidrawedit(&mainglobals.current, nullptr);
    mainglobals.lockmessages = locked;
  }
  unlockscreen();
  EconomyFlush(GetWindowPort(window), nullptr);
  setframelimits(window);
}
