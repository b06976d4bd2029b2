// Text measuring and drawing in the current port's font, size, face and text mode, with Mac
// Roman text.
//
// Characters advance by whole pixels and never kern, so the width of a text is the sum of the
// widths of its characters, the way layouts built on CharWidth expect. Glyphs are drawn from
// the pen, baseline at the pen's v (glyph pixels sit above it, descenders below), without
// anti-aliasing, as ink for the text mode (srcOr by default; srcCopy also paints the character
// cells in the back colour). Bold and italic use the installed family's bold and italic faces;
// underline is drawn below the baseline; outline draws the glyph's edge only (one pixel wider);
// shadow adds a shifted edge (two pixels wider); condense and extend take one pixel from or
// add one to every character. The pen moves by the width drawn. Size 0 is 12. Without the GUI
// application there are no fonts: widths and metrics are 0 and nothing is drawn.
#pragma once

#include "platform/core/draw/qdtypes.h"

void GetFontInfo(FontInfo* info);
// The metrics of a font, size and face without a port; noErr, or paramErr without fonts.
OSErr FetchFontInfo(SInt16 fontID, SInt16 fontSize, SInt16 fontStyle, FontInfo* info);

SInt16 CharWidth(SInt16 ch);  // ch: a byte standing alone (the first byte of a two-byte character: 0)
// The character at text[offset] (text begins at a character boundary) in the current font's
// script: how many bytes it takes (2 for a two-byte character whose second byte follows, else
// 1), with its width in *width (may be null).
SInt32 CharacterAt(const void* text, SInt32 length, SInt32 offset, SInt16* width);
// The widths of the current face's 256 one-byte characters, for measuring a long text without a
// call per character; null where the face's script has two-byte characters (CharacterAt measures
// those) or there are no fonts. Valid while the GUI application lives.
const SInt16* SingleByteWidths();
// What a face adds to every character's advance: outline one pixel, shadow two, condense one less,
// extend one more.
int FaceExtraWidth(Style face);
SInt16 TextWidth(const void* textBuf, SInt16 firstByte, SInt16 byteCount);
SInt16 StringWidth(ConstStr255Param s);

void DrawChar(SInt16 ch);
void DrawText(const void* textBuf, SInt16 firstByte, SInt16 byteCount);
void DrawString(ConstStr255Param s);

// Justified text, as laid-out lines draw it. Fixed is 16.16. The style-run position tells where
// a run stands on its line: 0 the only run, 1 the first (leftmost), 2 the last, 3 a middle one;
// trailing blanks of the last (or only) run take no slop. Slop goes to the spaces of a run,
// shared evenly, with whole pixels handed out as the fractions add up.
using Fixed = SInt32;
using JustStyleCode = SInt16;
enum : JustStyleCode { smOnlyStyleRun = 0, smLeftStyleRun = 1, smRightStyleRun = 2, smMiddleStyleRun = 3 };
// Bytes of the text without its trailing blanks (spaces, tabs, returns, line feeds).
SInt32 VisibleLength(const void* textPtr, SInt32 textLength);
// The run's share of a line's slop: the number of its spaces that take slop, as a Fixed.
Fixed PortionLine(const void* textPtr, SInt32 textLength, JustStyleCode styleRunPosition, Point numer, Point denom);
// Draws the text at the pen with slop pixels spread over its spaces; the pen moves by the
// text's width plus the slop that was given out.
void DrawJustified(const void* textPtr, SInt32 textLength, Fixed slop, JustStyleCode styleRunPosition, Point numer,
                   Point denom);

// The left edge of every character of the text as DrawJustified places it, relative to the
// text's start, in charLocs[0 .. textLength]; the last entry is the width drawn.
void MeasureJustified(const void* textPtr, SInt32 textLength, Fixed slop, SInt16* charLocs,
                      JustStyleCode styleRunPosition, Point numer, Point denom);

// The standard text procedure: draws at the pen of the current port and moves it. The scale
// numer/denom is taken as 1:1.
void StdText(SInt16 byteCount, const void* textBuf, Point numer, Point denom);
