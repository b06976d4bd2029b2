// Redrawing and scrolling text records: the edit-time relayout and redraw of a changed range, the
// update of a damaged area, scrolling by pixels, and scrolling the selection into view.
#pragma once

#include "textengine/txtypes.h"

// Relayout of the lines holding [start, end), then their redraw with the selection.
OSErr _TXRedraw(SInt32 start, SInt32 end, TXHandle rec);
// Null: the whole view.
void TXUpdate(RgnHandle updateRgn, TXHandle rec);
void TXScroll(SInt32 h, SInt32 v, TXHandle rec);
void TXPinScroll(SInt32 h, SInt32 v, TXHandle rec);
Boolean _TXScrollIntoView(SInt32 offset, TXHandle rec);
Boolean TXSelView(TXHandle rec);
