// Tool words to the engine's tool numbers (100 browse; 200-208 draw; 300-314 paint; 400-430
// button; 500-503 field; 600 universal, 601 pointer, 602 field, 603 button, 604 graphic, 605 text,
// 606 paint), for `choose` and the window property `tool`.
#pragma once

#include "platform/core/mactypes.h"

struct atom;

// An optional kind word (paint, draw, button, field, text), then a tool word the kind allows, or
// the kind word alone. *used counts the words read; 2 for a reference the table does not allow.
short textotool(const atom* atoms, long* used, SInt16* tool);
