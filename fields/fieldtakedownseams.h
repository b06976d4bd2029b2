// What closing a window and making a card call of the field code: declared here with the
// signatures the field module gives them, and defined by it (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

// Writes the text of every open field record of the spot list back into its spot; with close set
// the records are disposed as well.
short putdownwerecs(Handle spots, short close);
// Forgets the list-field state (the clicked line, the list being tracked).
void clearliststate();
