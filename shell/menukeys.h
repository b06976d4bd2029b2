// The menu lines the event loop asks about, and command keys matched to menu items.
#pragma once

#include "platform/core/mactypes.h"

struct EventRecord;

// The menu lines of the current menu set.
SInt16 countmenulines();
// Matches a command key of the event to a menu item: the choice as for docommand, 0 none.
SInt32 MenuEvent(const EventRecord* event);
