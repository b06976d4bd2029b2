// The print command: the current card, a referenced card, a number of cards or a field's text,
// as a document of its own or into the open print job.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

short comprint(hier* context, atom* atoms, const char* source, Handle variables);
