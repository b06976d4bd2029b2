// What the object properties ask of the field editor: declared here with the signatures the field
// module gives them, and defined by it (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"
#include "textengine/txtypes.h"

struct objread;
struct spot;

// True when the descriptor names the field open for editing.
Boolean readisfield(const objread* descriptor);
// The text record of the field the descriptor names; null for other objects, list fields and
// fields without one.
TXHandle getreadwerec(const objread* descriptor);
// A text field with a live record: closes it first when it is the open one, packs changed text back
// into the spot, and with dispose 1 disposes the record and empties the slot.
void putdownspotwerec(spot* s, short dispose);
