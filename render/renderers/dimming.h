// The one rule for objects shown dimmed (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

struct spot;

// Whether the object shows dimmed: autoDim objects while their window is inactive, except while a
// card is rendered offscreen for export.
short bgShouldBeGrayed(spot* s);
