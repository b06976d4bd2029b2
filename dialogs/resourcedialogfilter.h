// The filter a displayed resource dialog runs with: escape is command-period, a command key
// presses the button whose item string holds it, return presses item 1, updates draw all of it.
#pragma once

#include "platform/gui/dialogs/dialogs.h"

Boolean PdialogRTmystdialog(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);
