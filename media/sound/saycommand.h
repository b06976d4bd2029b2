// The say command: speaking text, stopping speech, and text made into phonemes.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// say …, with the atoms at say: 0 or a script error number.
short comsay(hier* context, atom* atoms, const char* source, Handle variables);
