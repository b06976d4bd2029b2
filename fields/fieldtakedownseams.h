// What closing a window calls of the field code: declared here with the signatures the field
// module gives them, and defined by it (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

// Disposes the text-engine records of the fields of a spot list.
void putdownwerecs(Handle spots);
// Forgets the list-field state (the clicked line, the list being tracked).
void clearliststate();
