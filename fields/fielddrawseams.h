// What the open field's redraw calls of the field drawing routines over the text engine:
// declared with the signatures their module gives them and defined there (tests bring doubles).
#pragma once

#include "textengine/txtypes.h"

struct spot;

// The field's scroll bar (styles 301, 303) and ruler drawn as controls beside its text.
void wefakecontrol(spot* s, TXHandle rec);
void wefakerulercontrol(spot* s, TXHandle rec);
