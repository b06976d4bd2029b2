// The group procedures of screens and the command line: the colour depth of a display device
// (`colorMode`) and the command-line arguments (`launchArguments`).
#pragma once

#include "platform/core/mactypes.h"
#include "platform/gui/draw/gworld.h"

struct hier;
struct atom;
struct fred;

// the colorMode [of] [monitor] n: the depth word of device n (from 1); 2 for no such device.
short propmonitor(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// set the colorMode [of] [monitor] n to depth; result text 24 when the device cannot show it.
short setmonitor(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
// Every argument, the program path first, joined by returns; two atoms used.
short proplaunchargs(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// Device n of the system's list, counted from 1; null when there is none.
GDHandle indextodevice(SInt32 n);
