// The hide and show commands, and the card stepping they share.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

short comhide(hier* context, atom* atoms, const char* source, Handle variables);
short comshow(hier* context, atom* atoms, const char* source, Handle variables);
// Goes to the next card count times: 0, the error of going to a card, or 48 when the user asked to
// abort; a click ends the stepping early with *clicked 1 and the pending clicks discarded.
short showutil(SInt32 count, SInt16* clicked);
