// Processes: our own and the front one. We are in front while a window of ours is active, and
// always when running without a display.
#pragma once

#include "platform/core/mactypes.h"

struct ProcessSerialNumber {
  UInt32 highLongOfPSN;
  UInt32 lowLongOfPSN;
};

enum : UInt32 { kNoProcess = 0, kSystemProcess = 1, kCurrentProcess = 2 };
enum : OSErr { procNotFound = -600 };

OSErr GetCurrentProcess(ProcessSerialNumber* psn);
// Our own process when in front, else kNoProcess (the window system names no other).
OSErr GetFrontProcess(ProcessSerialNumber* psn);
OSErr SameProcess(const ProcessSerialNumber* a, const ProcessSerialNumber* b, Boolean* result);
// Brings our frontmost window forward and asks for activation; procNotFound for another process.
OSErr SetFrontProcess(const ProcessSerialNumber* psn);
