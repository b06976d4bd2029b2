// Field settings kept on a field's text record (scroll bar, embedded objects) and a field's scroll value.
//
// The record's refCon holds the field's flag bits: 0x10000 no wrap, 0x20000 scroll bar, 0x40000
// objects allowed, 0x100000 automatic indentation. The objects setting is mirrored as the record
// property JOVR/ftyp: 2 allowed, 1 not.
#pragma once

#include "platform/core/mactypes.h"
#include "shell/textrecordflags.h"

struct spot;
struct TXRec;

enum : UInt32 { refconnowrap = 0x10000, refconscrollbar = 0x20000, refconallowobjects = 0x40000 };

// Nothing for a null record; the getters answer 0 for one.
SInt16 GetScrollBarFlag(TXRec** rec);
SInt16 GetDontWrapFlag(TXRec** rec);
void SetScrollBarFlag(TXRec** rec, SInt16 on);
void SetDontWrapFlag(TXRec** rec, SInt16 on);
void SetAllowObjectsFlag(TXRec** rec, SInt16 on);
// Stores the field's margins (top, left, bottom, right) as the record property JOVR/marg.
void SetFieldMargins(const spot* s, TXRec** rec);
// Reads JOVR/marg into margins; the text engine's result (0 when found), 0 without a record.
OSErr GetFieldMargins(TXRec** rec, SInt16 margins[4]);

// The field's scroll: 32 bits for text fields, the 16-bit first list row for list fields, else 0.
SInt32 getfieldscroll(const spot* s);
// Text fields store negative values as 0, list fields clamp to 0 to 32000; other spots are left.
void setfieldscroll(spot* s, SInt32 value);
// Scrolls a text field's live record to the value, no further than its text's end.
void wesetscroll(spot* s, SInt32 value);
// The field's themed frame around the rectangle: the list-box frame for list fields, else the
// edit-text frame, clipped to the band outside the text (and outside a scrolling list's bar).
void myDrawThemeEditTextFrame(const Rect* frame, SInt16 state, const spot* s);
