// The functions that look at the clipboards: the clipBoard function's forms and scrapFlavors.
// Each fills a new value (empty text when there is nothing) and answers 0 or a script error.
#pragma once

#include "platform/core/mactypes.h"

struct fred;

// "cards", "objects", "text" or "empty".
short clipname(fred* value);
// The clipboard's 'TEXT' or 'RTF ' bytes; 37 when they cannot be held.
short cliptext(fred* value);
short cliprtf(fred* value);
// The property listing of object n (from 1) of the object scrap.
short clipobject(SInt32 n, fred* value);
// The bytes of flavor n (from 1) in the clipboard's order, unchanged.
short clipflavor(SInt32 n, fred* value);
// The number of objects in the object scrap, and of flavors on the clipboard (0 without either).
short clipobjectcount(fred* value);
short clipflavorcount(fred* value);
// The four-character types of all flavors, in order, joined by commas.
short clipflavors(fred* value);
