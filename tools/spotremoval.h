// Removing one object from a spot list, with everything it owns.
#pragma once

#include "platform/core/mactypes.h"

// Removes the object at the index: counts as a change of the object layers (navigation counter),
// invalidates its area, frees its handles, live records and native control, and moves the later
// objects down. The open field, text graphic and paint graphic of that list stay what they were:
// one that was removed is no longer open, one above it moves down with it.
void squashutil(Handle spots, SInt16 index);
