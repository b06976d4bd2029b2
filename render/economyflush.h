// Flushing card windows to the screen: at once while the mouse is down, otherwise at most once
// per 1/30 second per window, the skipped flushes folded into one deferred flush per main-loop
// pass. Each window keeps the time of its last flush as its JOVR/FTIM property (8 bytes, UpTime).
#pragma once

#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"

// Flushes region (null: the whole buffer) of the window of port, or puts it off.
void EconomyFlush(GrafPtr port, RgnHandle region);
// The deferred flush: every visible card window whose buffer is dirty is flushed whole and
// stamped; flushpending is cleared.
void flushcardwindows();
// The main loop's step, with the tick count now: the deferred flush when one is pending, at most
// once a tick.
void checkflush(UInt32 ticks);
