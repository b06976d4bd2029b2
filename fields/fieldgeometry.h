// Field geometry: text margins, the text record's destination and view rectangles, the rectangles
// of the scroll bar and the ruler strip, and a field's scroll range from its text record.
#pragma once

#include "platform/core/mactypes.h"
#include "textengine/txtypes.h"

struct spot;

// The ruler strip of a field that shows one takes this much from the top of its text.
constexpr SInt16 kRulerStripHeight = 31;

// The scroll-bar size code of styles 301 and 303 (0 large, 1 small, 2 none); 0 for other styles.
SInt16 getScrollBarSize(const spot* s);
// Stores the code (0-2); false for a style without a scroll-bar size.
Boolean setScrollBarSize(spot* s, SInt16 code);
// The width the spot's scroll bar takes: large, small or none by its size code.
SInt16 fieldbarwidth(const spot* s);

// Top, left, bottom and right text margins; the result is whether the field can scroll.
SInt32 fldmargins(const spot* s, SInt16 margins[4]);
// The 16-bit rectangles of the chunk under the mouse (no ruler or list step).
SInt32 destview(const spot* s, Rect* dest, Rect* view);
// The text record's rectangles: insets, margins, scroll bar, stored scroll, ruler strip, list edit.
void ldestview(const spot* s, LongRect* dest, LongRect* view);
// The vertical scroll bar's rectangle; the result is whether the spot is a text field.
SInt32 controlrect(const spot* s, Rect* r);
// The ruler strip's rectangle, empty when the field shows none.
void rulercontrolrect(const spot* s, Rect* r);

// Recomputes the scroll of the field at the index from its record: a record without a scroll bar
// only gets its rectangles; with adjust the text is pinned within its limits. The out-parameters
// (each may be null) get value, minimum, maximum and page. 1 when the stored scroll changed.
SInt32 recalcfldscroll(Handle list, SInt16 index, TXHandle rec, short update, short adjust, SInt32* value,
                       SInt32* minimum, SInt32* maximum, SInt32* page);

// The text area's top and bottom limits of the field whose scroll was last computed with a bar.
SInt32 pintop();
SInt32 pinbot();
