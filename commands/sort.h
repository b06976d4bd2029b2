// The sort command: the cards of the current window put in the order of a key computed on each.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// sort [ascending|descending] [text|numeric|dateTime|international] by expression
short comsort(hier* context, atom* atoms, const char* source, Handle variables);
