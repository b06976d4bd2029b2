// The routes into the Apple event handling.
#include "system/appleeventhooks.h"

#include "script/scripterrors.h"
#include "shell/startupservices.h"
#include "system/appleevents.h"
#include "system/appleeventsendseams.h"
#include "system/appleeventsout.h"
#include "system/eventtargets.h"
#include "system/eventtargetseams.h"

void installappleevents() {
  startuphooks.inithandlers = inithandlers;
  sendae = sendtoprogram;
  getaddress = ownprogramaddress;
  errorhooks.notify = [](long ticks) { notify(SInt32(ticks)); };
}
