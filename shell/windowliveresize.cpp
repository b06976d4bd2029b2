// Live resizing: each step of the user's resize of a card window's frame lays out the anchored
// objects and redraws the card, when the window or its background asks for it.
#include "platform/gui/eventhandlers.h"
#include "platform/gui/windowports.h"
#include "render/economyflush.h"
#include "render/screenlock.h"
#include "render/windowstyle.h"
#include "shell/browseinput.h"
#include "shell/globals.h"
#include "shell/windowlimits.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/objectrecords.h"

namespace {

bool liveresizing(const wind& entry) {
  const bool flagged = entry.windowrecord && *entry.windowrecord &&
                       (recordsof<windowobject>(entry.windowrecord)->flags & windflagliveresize);
  return flagged || (backgroundflags(entry) & backflagcardfollowswindow);
}

}  // namespace

OSStatus PeditRTRedrawForLiveResize(EventHandlerCallRef, EventRef event, void*) {
  const wind saved = mainglobals.current;
  WindowRef window = nullptr;
  Rect bounds{};
  GetEventParameter(event, kEventParamDirectObject, typeWindowRef, nullptr, sizeof window, nullptr, &window);
  GetEventParameter(event, kEventParamCurrentBounds, typeQDRectangle, nullptr, sizeof bounds, nullptr, &bounds);
  OSStatus result = eventNotHandledErr;
  wind entry{};
  if (getwind(window, &entry)) {
    if (mainglobals.current.window && mainglobals.current.window != window)
      putwind(mainglobals.current.window, &mainglobals.current);
    mainglobals.current = entry;
    if (liveresizing(entry)) {
      lockscreen();
      if (entry.windowrecord && *entry.windowrecord) recordsof<windowobject>(entry.windowrecord)->rect = bounds;
      runedit(stepresize, 3, window);
      runedit(stepupdate, 0, window);
      // The scroll bars are live widgets: they draw themselves at their new places.
      modeup(window);
      unlockscreen();
      if (IsValidWindowPtr(window)) EconomyFlush(GetWindowPort(window), nullptr);
      result = noErr;
    }
    if (mainglobals.current.window == window) putwind(window, &mainglobals.current);
  }
  // The window that was current comes back; when it is this one, as the step left it.
  if (saved.window != window || !getwind(window, &mainglobals.current)) mainglobals.current = saved;
  return result;
}
