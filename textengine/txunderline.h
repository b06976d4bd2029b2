// Extended underline styles: the drawers of plain, double, dashed, dot-dash, dotted, wavy and
// words-only underlines under a drawn text segment, and the table from underline tags to them.
//
// Every drawer works in the current port from the pen position where the segment began (on the
// baseline, y) to the one after it; lines are drawn with the QuickDraw pen, which hangs below
// and to the right of each point. Pen state and foreground colour are as before afterwards.
#pragma once

#include "textengine/txtypes.h"

// A null colour draws in the port's foreground colour (the dotted drawer: in black).
void DrawUnderline(Point start, Point end, SInt16 thickness, const RGBColor* color);
void DrawDoubleUnderline(Point start, Point end, const RGBColor* color);
void DrawDashedUnderline(Point start, Point end, const RGBColor* color, SInt16 thickness, SInt16 period,
                         SInt16 dashLength);
void DrawDotDashUnderline(Point start, Point end, const RGBColor* color, SInt16 thickness, SInt16 dashLength,
                          SInt16 dotCount);
void DrawDottedUnderline(Point start, Point end, const RGBColor* color);
void DrawWave(Point start, Point end, const RGBColor* color);
// Measures the segment as it was drawn (slop and run position) and underlines its words only.
void DrawWordUnderline(Point start, Point end, const RGBColor* color, SInt16 thickness, const char* text,
                       SInt32 textLength, Fixed slop, SInt16 stylePosition);

// Draws the underline a tag of _txUnderlineTags names; nothing for `deft` or an unknown tag.
void _TXDrawExtendedUnderline(OSType underline, Point start, Point end, const char* text, SInt32 length,
                              Fixed slop, SInt16 position);
