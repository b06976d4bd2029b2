// The movie controller's bar under a movie: a play button, a time slider and, for an editable
// movie, the selection's marks; drawn and hit by the engine itself.
#pragma once

#include "platform/core/mactypes.h"

struct moov;

// Draws the bar into the current port (the owner window's).
void drawcontroller(const moov& record);
// A click at the point (window coordinates) in the bar: the play button starts or stops the
// movie, the slider moves it to the time under the point. false when the point is not in the bar.
bool controllerclick(moov& record, Point where);
// The bar's rectangle.
Rect controllerbar(const moov& record);
