// Diagnostics and sounds: stamped lines on standard error, printable copies of raw text, beeps.
#pragma once

#include "platform/core/mactypes.h"

// One line on standard error: the local time as "%b %e %H:%M:%S ", the text unchanged, a line feed.
void WriteToConsole(const char* text);
void WriteToLogFile(const char* text);
// A printable copy of the text in a static buffer that the next call overwrites: tab, line feed,
// return and escape as \t \n \r \e, other control and non-ASCII bytes as a backslash and three
// octal digits; cut at 1023 characters.
const char* LogString(const char* text);

void KVBeep(short unused);
// The alert sound, then a wait of the given ticks (1/60 s).
void DebugBeep(UInt32 ticks);
void delay(UInt32 ticks);
// Long operations call this where a busy cursor could be advanced; the cursor is left as it is.
void UpdateWatchCursor(long unused);
