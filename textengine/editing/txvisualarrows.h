// Left and right arrows through bidirectional lines, in the order the characters are drawn.
#pragma once

#include "textengine/txtypes.h"

// The caret one character left or right of the offset as its line is drawn. At a direction
// boundary the caret stands on the side of the direction (0 left to right, -1 right to left),
// as TXGetPoint puts it; so does the answer. Off the line's ends the caret goes on to the next
// line (at the paragraph's forward end) or the previous one (at its other end); off the text's
// ends it stays.
SInt32 _TXVisualArrowOffset(SInt32 offset, bool towardsRight, SInt16 direction, TXHandle rec);
