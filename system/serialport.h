// The serial device of a modem dial: opening and setting it up from the serial settings word,
// the serial log, and closing it once the dialing time has passed.
#pragma once

#include "platform/core/mactypes.h"

// Opens the device exclusively and sets it up from mainglobals.serialcontrol: the descriptor, or -1
// (the device closed) when a step fails or a setting is not supported.
SInt32 BSDOpenSerialPort(const char* path);
// With the force flag, or once now is past the close time: drains the device, restores its
// settings and closes it. Nothing while no device is open.
void checkdialing(short force, UInt32 now);
// A line on the console when the settings' serial log flag is set (printf form).
[[gnu::format(printf, 1, 2)]] void seriallog(const char* format, ...);
