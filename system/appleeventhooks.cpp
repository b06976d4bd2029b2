// The routes into the Apple event handling.
#include "system/appleeventhooks.h"

#include "platform/core/appleevents/eventmanager.h"
#include "platform/gui/attention.h"
#include "platform/gui/processes.h"
#include "platform/ipc/eventbus.h"
#include "script/errorroutes.h"
#include "shell/globals.h"
#include "shell/startuproutes.h"
#include "system/appleevents.h"
#include "system/appleeventsendroutes.h"
#include "system/appleeventsout.h"
#include "system/eventtargets.h"
#include "system/eventtargetroutes.h"
#include "system/launchevents.h"

void installappleevents() {
  startuphooks.inithandlers = inithandlers;
  startuphooks.handtorunningengine = handtorunningengine;
  startuphooks.sendlaunchevent = sendlaunchevent;
  startuphooks.eventscanarrive = [] { return Boolean(EventBusRunning()); };
  startuphooks.resumedeferredevents = resumedeferredevents;
  sendae = sendtoprogram;
  getaddress = ownprogramaddress;
  errorhooks.notify = [](long ticks) { notify(SInt32(ticks)); };
  // In the background the desktop is asked for the user's attention and we come forward; the
  // interaction is granted either way, as no other program arbitrates it here.
  AESetInteractionHook([](SInt32 ticks) -> OSErr {
    if (mainglobals.inbackground) {
      RequestUserAttention(UInt32(ticks));
      ProcessSerialNumber self{0, kCurrentProcess};
      SetFrontProcess(&self);
    }
    return noErr;
  });
}
