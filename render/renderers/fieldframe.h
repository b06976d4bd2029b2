// The renderer of fields: background, shadow, fill and frame or editing outline, the text from
// the field's text-engine record drawn over them, dotted text lines, the theme frame, the scroll
// bar and ruler, and the focus ring. List fields outside the text tool go to the list drawer.
#pragma once

#include "platform/core/mactypes.h"

struct spot;

// The spot is entry `index` of the list, addressed in place. Fields react to draw modes 2 and 4.
void LowDrawField(spot* s, SInt16 mode, Handle spots, SInt16 index);
