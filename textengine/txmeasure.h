// Script text services: pixel and character positions over the current font's characters (a
// two-byte character is measured and hit whole), visible length, justification units, and the
// word breaks and character types of Mac Roman bytes.
//
// Widths come from the current port's font, size and face (CharWidth, no kerning), so the
// width of a text is the sum of its characters. Slop (justification) is spread evenly over the
// blanks (byte 32) of a text: each blank is one justification unit.
#pragma once

#include "textengine/txtypes.h"

// Character classes in bits 0-3 and punctuation sub-classes in bits 8-11.
enum : SInt16 {
  kTXCharPunct = 0,
  kTXCharLetter = 1,     // ASCII letters
  kTXCharEuroLetter = 7, // letters above 0x7F
  kTXPunctNormal = 0x000,
  kTXPunctNumber = 0x100,
  kTXPunctSymbol = 0x200,
  kTXPunctBlank = 0x300,
  kTXCharClassMask = 0x000F,
  kTXPunctClassMask = 0x0F00,
};

// Width of text[0, count) with the slop spread over its blanks.
Fixed _TXMeasureWidth(const char* text, SInt32 count, SInt32 length, Fixed slop);
// The offset whose edge is nearest to pixelWidth. *leadingEdge: the pixel lies on the leading
// (left) half of the character at the offset. *widthRemaining: pixelWidth minus the text's
// width when the pixel lies beyond the text, else -1.
SInt32 _TXMeasurePixelToChar(const char* text, SInt32 length, Fixed slop, Fixed pixelWidth, Boolean* leadingEdge,
                             Fixed* widthRemaining);
// Pixel position of an offset (whole pixels, rounded).
SInt16 _TXMeasureCharToPixel(const char* text, SInt32 length, Fixed slop, SInt32 offset);
// Length without trailing blanks (bytes 32 and below).
SInt32 _TXMeasureVisibleLength(const char* text, SInt32 length);
// Justification units of a text: its blanks, as Fixed.
Fixed _TXMeasurePortionLine(const char* text, SInt32 length);

SInt16 _TXMeasureCharType(const char* text, SInt32 offset);
// [start, end) of the word holding offset: runs of letters and digits, runs of blanks, and
// single punctuation characters are words. edge 0: the offset belongs to the character before.
void _TXMeasureFindWord(const char* text, SInt32 length, SInt32 offset, Boolean leadingEdge, SInt32* start,
                        SInt32* end);
