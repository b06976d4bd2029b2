// Run-time records that a spot holds while its card is shown: a field's live text-engine or list
// record and a theme button's native control. They are never stored.
#pragma once

#include "store/objectrecords.h"

// Releases the spot's run-time records and clears their slots.
void disposeliverecords(spot& s);

