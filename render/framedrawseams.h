// What window updates, grow and zoom call of the redraw pipeline beyond the card redraw:
// declared here with the signatures that module gives them, and defined by it (tests bring
// doubles).
#pragma once

#include "platform/gui/windows.h"

struct wind;

// Redraws a window completely: scroll bars, card area, grow box and movies.
void drawframe(WindowRef window);
// The quick redraw of live resizing and zooming (null: the whole interior).
void minidrawedit(wind* entry, const Rect* area);
