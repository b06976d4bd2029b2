// The mouse layer of text records: a mouse-down in the text places the caret, selects words or
// paragraphs by repeated clicks and extends the selection while the button is held.
#pragma once

#include "textengine/txtypes.h"

// One mouse-down at the point (port coordinates): the caret at the click; held down, the selection
// follows the mouse (the click loop scrolls); a second click at the same offset within the
// double-click time selects the word, a third the paragraph; with shift the selection grows from
// its anchor (by words or paragraphs after a multi-click). A press in the selection of a record
// with drag and drop drags it instead, unless the button goes up without moving.
void TXClick(Point hitPoint, UInt16 modifiers, UInt32 clickTime, TXHandle rec);
// 0 after a single click, 1 after a double click, 2 and more after a triple click.
UInt16 TXGetClickCount(TXHandle rec);
