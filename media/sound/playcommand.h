// The play command: the word after play chooses the player.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// play …, with the atoms at play: 0 or a script error number.
short complay(hier* context, atom* atoms, const char* source, Handle variables);
