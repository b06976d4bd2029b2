// The ids held by a text's iotas, kept sorted beside the text so that a new iota's id (one more
// than the largest present) is found without walking the text's objects.
//
// The handlers of iota objects keep it in step: an iota holds its id from the moment its 'new '
// handler succeeds until its 'free' handler runs. Equal ids (an iota pasted twice) are held once
// each, so the largest stays exact when one of them goes.
#pragma once

#include "platform/core/mactypes.h"
#include "textengine/txtypes.h"

// One more than the largest id held in the text, at least 100.
UInt32 nextiotaid(TXHandle rec);
// The text holds the id once more; memFullErr (nothing held) when the list cannot grow.
OSErr holdiotaid(TXHandle rec, UInt32 id);
// The text holds the id once less; nothing when it does not hold it.
void releaseiotaid(TXHandle rec, UInt32 id);
