// Printing cards into a begun document: the card recorded as a picture, fitted to the page area,
// printed over a grid of pages with the page range, label lines and frame.
#pragma once

#include "platform/core/mactypes.h"

#include <string>

struct wind;

// One card of a location (the whole card, or the region when given). 0 or an error.
short deskprint(const wind* location, const Rect* region);
// count cards from the current one (at least one), going to the next card between them.
short printutil(SInt32 count, const Rect* region);

// The page area of the page format: width and height after the orientation, less the label
// band and the frame inset.
struct cardpagearea {
  SInt16 width, height;     // the area cards are fitted to
  SInt16 stepwidth, stepheight;  // the page grid's step
};
cardpagearea cardpage(UInt32 options, SInt16 labelheight);
// Pages across and down for a card of width by height under the options.
void cardpages(UInt32 options, SInt16 width, SInt16 height, SInt16 labelheight, const cardpagearea& area,
               SInt32* across, SInt32* down);
// The default label's two lines for a card: names, time, card number and id, window number,
// project path, date.
std::string defaultlabel(const wind& location);
// The label height of the options: 15 a line plus 3, 33 for the default label, 0 without one.
SInt16 labelheight(UInt32 options, SInt16 lines);
