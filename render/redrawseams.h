// What the redraw calls of the native controls and the selection handles, not built yet:
// declared with the signatures those modules give them and defined by them (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

struct wind;

// The live theme controls of the window's spots go off-screen before a redraw; default buttons
// and running progress bars come back after it (flag 1 from the visual effects, 0 else).
void SquashControls(wind* entry);
void UnsquashDefaults(wind* entry, SInt16 flag);
// Turns the animation of a spot list's default buttons and progress indicators on or off.
void setcontrolidle(Handle spots, SInt16 on);
// Draws the selection handles of a spot list's selected spots while an object tool is chosen.
void drawact(Handle spots);
