// The selection of the field being edited in character positions: setting it from a chunk and
// naming it as a chunk. In two-byte mode a character may take two bytes, so positions and the
// text engine's byte offsets differ.
#pragma once

#include <string>

#include "platform/core/mactypes.h"

// Selects characters start + 1 through end (positions from 0, end exclusive) of the field being
// edited, or puts the caret at end after `after` (tkafter) or at start after `before` (tkbefore),
// and redraws it. Nothing happens while no field is being edited.
void selectext(long start, long end, SInt16 preposition);

// "char <first> to <last> of " for the selection of the field being edited (first = start + 1);
// empty while no field is being edited.
std::string selectedchunkstr();
