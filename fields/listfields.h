// List fields (styles 302 and 303 while the text tool is not current): one row per text line,
// whole rows selected, shown and clicked through a one-column list of the platform layer with the
// program's own list definition.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/gui/lists.h"

struct spot;

// Builds (or with reuse keeps) the field's list record and loads its text lines into it.
OSErr forcelistload(spot* s, short reuse);
// Sizes the cells from the field's text style and brings the view up to date.
void setcellsize(spot* s);
// Draws the list field into the current port.
void drawthelist(spot* s);
// Tracks a click; *scrolled (may be null) is 1 when a scrolling list's first line changed; mode 1
// posts a mouse-up first. 1 for a double click.
SInt32 activatethelist(spot* s, Point pt, SInt16* scrolled, SInt16 mode);
// The list definition: draws (message 1) and highlights (message 2) one cell.
void MyListDefinition(SInt16 message, Boolean selected, Rect* cellRect, Cell cell, SInt16 dataOffset,
                      SInt16 dataLength, ListHandle list);
// A standard list record for a list field that has none (null otherwise); the caller stores it.
ListHandle fudgealistrec(spot* s);
// Disposes a field's list record and clears its slot.
void disposefieldlist(spot* s);
// Switches a field's list mode: on 0 disposes its list; else the style is set and the list built.
void setlistmode(spot* s, short on, SInt16 style);
// List fields scrolled back to the top and deselected: of a spot list; of the current card and
// background.
void cleanspots(Handle spots);
void cleanlist();
// Stamps a list's click time with the current tick count.
void updateclicktime(spot* s);

// How much of a cell's text fits the width in the current port's font: *drawn bytes, then the
// ellipsis (0xC9) when the result is 1; nothing at all when not even the ellipsis fits.
SInt16 listcellfit(const char* text, SInt16 length, SInt16 available, SInt16* drawn);

// The current port's text settings and foreground colour.
struct textstate {
  SInt16 font;
  SInt16 face;
  SInt16 mode;
  SInt16 size;
  RGBColor foreground;
};
void GetTextState(textstate* state);
void SetTextState(const textstate* state);
