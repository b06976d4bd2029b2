// The wait for a window at start-up.
#include "shell/windowwait.h"

#include "externals/xrtnevents.h"
#include "platform/core/termination.h"
#include "platform/gui/events.h"
#include "shell/globals.h"
#include "shell/startuproutes.h"
#include "store/quit.h"
#include "system/appleevents.h"

namespace {

// Without a window the wait sleeps until an event comes (a post wakes it) rather than spinning;
// with one it only takes what is already there.
constexpr UInt32 kWindowlessSleepTicks = 30;

bool eventscanarrive() { return startuphooks.eventscanarrive && startuphooks.eventscanarrive(); }

UInt32 sleepticks() { return mainglobals.windcount == 0 ? kWindowlessSleepTicks : 0; }

}  // namespace

bool waitforwindow() {
  const auto& hooks = startuphooks;
  while (mainglobals.windcount == 0 || mainglobals.appleeventsuspended) {
    mainglobals.mainlooprunning = 0;
    if (mainglobals.appleeventsuspended) {
      mainglobals.inbackground = hooks.frontprocessdiffers ? hooks.frontprocessdiffers() : 0;
      if (hooks.resumedeferredevents) hooks.resumedeferredevents();
      mainglobals.appleeventsuspended = 0;
    }
    if (mainglobals.windcount == 0 && !eventscanarrive()) return false;
    if (const int signal = TerminationSignal()) quitonsignal(signal);
    sendxrtnposted();
    EventRecord event{};
    while (WaitNextEvent(highLevelEventMask, &event, sleepticks(), nullptr)) {
      doapplevent(&event);
      sendxrtnposted();
    }
  }
  return true;
}
