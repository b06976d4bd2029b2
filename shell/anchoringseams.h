// What going to a card calls of window management's object anchoring: declared here with the
// signature it gives it, and defined by it (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

struct wind;

enum : SInt16 { anchorall = 0, anchorcardonly = 2 };

// Lays out the anchored objects of the entry's card (mode 2) or card and background (mode 0) for
// its window's size; with keep set it only records a missing reference size and moves nothing.
void resizespots(wind* entry, SInt16 mode, Boolean keep, SInt16 force);
