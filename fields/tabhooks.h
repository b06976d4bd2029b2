// Tab stops in field text: the text engine's draw, pixel-to-character, character-to-pixel and
// line-break hooks made tab-aware, their installation on a record, and the global default width.
//
// Stops lie every w pixels (the record's tab width, tabwidth.h) from the left of the destination
// rectangle: a tab at pen position p advances w - (p mod w), a whole w when p stands on a stop.
// While the hooks are installed the record carries the 4-byte property JOVR/'tabs' holding 1.
#pragma once

#include "textengine/txtypes.h"

// Width 0: the global default.
OSErr TXInstallTabHooks(TXHandle rec, SInt16 width);
OSErr TXRemoveTabHooks(TXHandle rec);
bool TXIsTabHooks(TXHandle rec);

// The advance of a tab at pen position p (pixels from the destination's left); width 0 counts as 36.
SInt32 TabAdvance(SInt32 p, SInt32 width);

void _TXTabDrawText(const char* text, SInt32 length, Fixed slop, SInt16 position, TXHandle rec);
SInt32 _TXTabPixelToChar(const char* text, SInt32 length, Fixed slop, Fixed* width, SInt8* edge, SInt16 position,
                         Fixed hPos, TXHandle rec);
SInt16 _TXTabCharToPixel(const char* text, SInt32 length, Fixed slop, SInt32 offset, SInt16 direction,
                         SInt16 position, SInt32 hPos, TXHandle rec);
SInt16 _TXTabLineBreak(const char* text, SInt32 length, SInt32 start, SInt32 end, Fixed* width, SInt32* breakOffset,
                       TXHandle rec);

// Every text field with a record in every open window takes the global default width (unless a
// paste holds the widths) and is laid out again; the fields are not redrawn here.
void resetglobaltabs();
