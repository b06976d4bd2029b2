// The engine's own event queue beside the system's, and the polls of long-running work.
#pragma once

#include "platform/gui/events.h"

// Appends a copy of the event (dropped when no node can be had), then wakes the system's wait
// with a key-up 'burp'.
void PostEventToInternalQueue(const EventRecord* event);
// The oldest queued event into *event and 1, or 0 with *event untouched.
Boolean FetchEventFromInternalQueue(EventRecord* event);
// The script engine's poll: 1 when it took an event for the caller to handle. Never sleeps and
// never reads the internal queue.
SInt16 getnextevent(EventMask mask, EventRecord* event);
// 48 when a visual command that runs until a click should stop, else 0.
SInt16 isclick();
// 48 when the user asked to abort the running script or a signal asked the program to end (even
// while interrupts are not allowed), 37 when the trace asked for instead cannot be had, else 0.
SInt16 isabort();
