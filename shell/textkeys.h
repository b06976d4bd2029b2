// The single place where a typed key reaches a text-engine record.
#pragma once

#include "platform/core/mactypes.h"
#include "textengine/txtypes.h"

// Types the character with the current event's modifiers, auto-scrolling for the key, and flags
// the record as changed.
void wekey(UInt8 key, TXHandle rec);
