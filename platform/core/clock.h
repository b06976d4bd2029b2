// Time: ticks since start, waiting, the calendar clock in seconds since 1904, the QuickDraw random generator.
#pragma once

#include "platform/core/mactypes.h"

UInt32 TickCount();                   // 60 per second, monotonic, from process start
// The same ticks from the system's coarse clock: a few milliseconds behind at most and many times
// cheaper to read, for the polls that run between statements.
UInt32 CoarseTickCount();
void Delay(UInt32 ticks, UInt32* finalTicks);  // waits; finalTicks (may be null) gets TickCount at the end
SInt64 GetDateTime64();               // seconds since 1904-01-01 00:00 local time
// Tests fix the calendar clock at those seconds (it then stands still) or give it back to the
// system with a null pointer. The tick and microsecond clocks keep running either way.
void SetDateTimeOverride(const SInt64* seconds);
void GetDateTime(UInt32* secs);       // the same, truncated to 32 bits as the classic call
// QuickDraw's generator: the seed steps to seed * 16807 mod (2^31 - 1); the result is the low 16
// bits of the new seed as a signed number, never -32768 (that gives 0), so its absolute value is at
// most 32767.
SInt16 Random();
SInt32& RandSeed();                   // the seed (qd.randSeed), 1 at start
SInt64 Microseconds64();              // monotonic microseconds
// Microseconds from now until TickCount reaches tick (0 once it has).
SInt64 MicrosecondsUntilTick(UInt32 tick);

// The absolute clock: nanoseconds since process start, so a delta needs no conversion.
using AbsoluteTime = UInt64;
using Nanoseconds = UInt64;
AbsoluteTime UpTime();
Nanoseconds AbsoluteDeltaToNanoseconds(AbsoluteTime later, AbsoluteTime earlier);  // 0 when later is earlier
