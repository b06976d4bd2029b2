// The text engine's 32-bit points and rectangles and their 16-bit forms, pinned to
// -32767..32767 (never -32768).
#pragma once

#include "textengine/txtypes.h"

void TXPointToLongPoint(Point p, LongPoint* lp);
void TXLongPointToPoint(const LongPoint* lp, Point* p);
void TXSetLongRect(LongRect* r, SInt32 left, SInt32 top, SInt32 right, SInt32 bottom);
void TXRectToLongRect(const Rect* r, LongRect* lr);
void TXLongRectToRect(const LongRect* lr, Rect* r);
void TXOffsetLongRect(LongRect* r, SInt32 dh, SInt32 dv);
// Top and bottom move in by dv, left and right by dh; negative insets grow the rectangle.
void TXInsetLongRect(LongRect* r, SInt32 dh, SInt32 dv);
Boolean TXLongPointInLongRect(const LongPoint* p, const LongRect* r);
