// The main loop: one pass takes one event and hands it to the window it concerns.
#pragma once

#include "platform/gui/events.h"

// What one pass leaves for the next: whether it took an event (the next then does not sleep).
struct looppass {
  bool tookevent = true;
};

// One pass: the per-pass resets, the menu bar, the windows' pens, the deferred flush, the sleep
// and the fetch (the internal queue first), then HandleEvent.
void mainlooppass(looppass* pass);
// Handles `mainglobals.theevent`; gotevent 0 takes the null path (idle duties).
void HandleEvent(Boolean gotevent, UInt32 now);
// The idle step of a null event.
void checkidle();
// Repeats mainlooppass for the rest of the process.
[[noreturn]] void mainloop();
// Fills the start-up, script and input hooks this loop serves.
void installmainloophooks();
