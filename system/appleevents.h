// Apple event reception: the wildcard handler every event passes, the event being handled (read by
// request appleEvent and answered by reply), and the deferral of events while a locating dialog
// runs.
#pragma once

#include "platform/core/appleevents/descriptors.h"
#include "platform/gui/events.h"

// Dispatches a high-level event to the Apple event handlers.
OSErr doapplevent(const EventRecord* event);

// Installs the wildcard handler and the two coercions (files to text, text to a target); on the
// session bus, takes the engine's names there.
void inithandlers();
// Whether the run can reach other programs: it shows windows on a display and has a session bus
// of its own. A headless run reaches other programs through nothing.
bool sessionbusreachable();
// Every event: -1708 when it cannot be read, is refused, or nothing took it; else 0.
OSErr Psys7RTwildwild(const AppleEvent* event, AppleEvent* reply, long refcon);

// The event being handled, innermost first: a nested event (arriving while a script waits for an
// answer) is handled on top of the outer one, which is current again after it.
struct currentappleevent {
  const AppleEvent* gotit;
  AppleEvent* sendit;
  UInt32 currentclass;
  UInt32 currentid;
};
// Null while no event is being handled.
const currentappleevent* appleeventnow();

// Set by the OSA scripting while a component compiles a script, and while a script runs.
struct scripteventlimits {
  SInt16 compiling;
  SInt16 running;
};
extern scripteventlimits scripteventlimit;

// The events deferred while a locating dialog was up (mainglobals.appleeventsuspended set), handled
// again in arrival order; clears the flag.
void resumedeferredevents();
