// Selections of the paint graphic open for painting (the lasso and select tools, select all,
// dropping, clearing, the clipboard), its paint text, the idle display and the paint cursors.
//
// A rectangle selection is the selection rectangle of the selection image; a lasso selection is
// the set pixels of the mask world inside it. While the in-place flag is 1 the selected pixels are
// still in the paint image; once dragged or pasted they float above it until dropped.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/core/draw/qdtypes.h"

using ScrapRef = struct OpaqueScrapRef*;

// The lasso (303) and select (312) tools: 0, or the nonzero result of opening painting.
SInt32 dolasso(Handle spots, Point pt);
SInt32 doselect(Handle spots, Point pt);
// The whole image becomes a rectangle selection in place.
void selallbits();
// Stamp the lasso or the rectangle selection into the paint image and drop it.
void killasso();
void killselect();
// True while painting is open with a selection of either kind.
bool paintselected();
// The selected pixels leave the image (in place) or the floating selection is discarded.
void clearbits();
// The selection as a 'PICT' (a lasso one with comment 12345): onto the emptied clipboard, or
// added to the scrap given. 0, or 37 when the picture cannot be made (the scrap is untouched).
short copybits();
short servicescopybits(ScrapRef scrap);
// The 'PICT' of the clipboard, or of the scrap given, becomes a floating selection.
void pastebits();
void servicespastebits(ScrapRef scrap);
// Bounding box of the nonzero pixels of an image over r (8 bits a pixel with colour set, else
// 1): 1 with *result set, 0 for an all-zero image (*result untouched).
short bounder(Handle image, const Rect* r, SInt16 colour, Rect* result);
// 1 when the point hits the lasso selection of the paint graphic open in the list.
short ptinlasso(Handle spots, Point pt);

// The paint text tool: a result code of opening painting; 0 starts the text at the click.
SInt32 dotext(Handle spots, Point pt);
// Draws the paint text, and the blinking caret with caret set, in the current port; the text's
// and the caret's rectangles come back within the paint rectangle.
void lowtext(bool caret, Rect* textrect, Rect* caretrect);
// Ends the paint text, composing it into the paint image.
void killtext();

// The marching ants, blinking caret and composed paint text, each when due: at the tick count
// now, or at the one given.
void bmapidle();
void bmapidleat(UInt32 now);
// The cursor of the paint tool over a point of the card window.
void paintcurs(SInt16 tool, Point pt);
