// The single places where typed keys and inserted text reach a text-engine record.
#pragma once

#include "platform/core/mactypes.h"
#include "textengine/txtypes.h"

// Types the character with the current event's modifiers, auto-scrolling for the key, and flags
// the record as changed.
void wekey(UInt8 key, TXHandle rec);
// Inserts plain text at the selection, into read-only records too, and flags the record as changed.
// A null record does nothing.
void weinsert(const char* text, SInt32 length, TXHandle rec);
