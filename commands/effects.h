// visual and unlock: effect phrases queued for the next card change or screen unlock, and the
// unlocking of the screen, messages and error dialogs.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// Reads an effect phrase at the atoms (the effect name) to the statement's end and offers it to
// the queue: 0, 2 for a malformed phrase, or an expression error (nothing queued).
short scanvisi(hier* context, atom* atoms, const char* source, Handle variables);
// Shows the current window's pen one level (all: until visible); once the screen is unlocked the
// whole window is invalidated and redrawn.
void unlockwindow(SInt16 all);

short comvisi(hier* context, atom* atoms, const char* source, Handle variables);
short comunlock(hier* context, atom* atoms, const char* source, Handle variables);
