// The find command: the fields of the current window's cards searched from where the last find
// stopped, the card of the next match gone to and the match shown.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// find [chars|characters|word|whole|string] text [in|of field]
short comfind(hier* context, atom* atoms, const char* source, Handle variables);
