// The password entry of ask: a bullet shows in the field for each key typed while the text
// itself goes into a hidden record.
#pragma once

#include <string>

#include "platform/gui/dialogs/dialogs.h"

// The hidden text of the running password dialog (Mac Roman).
std::string& passte();
// The password dialog's filter. Return and enter press OK; escape and command-period cancel
// (unless `withoutcancel`); a printable key goes into the hidden text at the field's selection
// and shows as a bullet (0xA5); backspace deletes in both; other control characters and command
// keys go into neither.
Boolean PtransMPpassfilter(DialogRef dialog, EventRecord* event, DialogItemIndex* itemHit);