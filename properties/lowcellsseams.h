// What the list properties call of the screen and launch properties: declared here with the
// signature that module gives it, and defined by it.
#pragma once

#include "platform/core/mactypes.h"

struct spot;
struct fred;

// The selected rows of a list field, counted from 1 and joined by commas, as a new value; 43 for
// a field that is no list field.
short lowcells(spot* s, fred* value);
