// What key handling calls of text editing: typing a key into a record and redrawing it. Declared
// here with the signatures the text editor gives them and defined by it (tests bring doubles).
#pragma once

#include "platform/gui/events.h"
#include "textengine/txtypes.h"

OSStatus TXKey(UInt8 key, EventModifiers modifiers, TXHandle rec);
// Redraws the record's text within the region, or all of it for none.
void TXUpdate(RgnHandle region, TXHandle rec);
