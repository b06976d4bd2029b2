// New text values built from codes, points, rectangles, quadrilaterals, polygons, bytes, tokens
// and the speech phrase list.
#pragma once

#include "platform/core/mactypes.h"

struct fred;
struct atom;
struct spot;

// Each makes a new temporary; 0 or 37.
short restypetonewfred(OSType code, fred* f);
// "a,b" in decimal (callers pass a point's horizontal coordinate first).
short loctonewfred(long a, long b, fred* f);
// "x,y", each in the 15-digit number text.
short doubloctonewfred(double x, double y, fred* f);
// "left,top,right,bottom".
short rectonewfred(const Rect* r, fred* f);
// The eight coordinates of four points, each point horizontal first.
short quadtonewfred(const Point* points, fred* f);
// The points of a polygon graphic, each "h,v", joined by commas; always in a handle.
short buildpts(const spot* polygon, fred* f);
// Every byte of the handle as a decimal number 0-255, joined by commas; always in a handle.
short buildints(Handle bytes, fred* f);
short phrasestonewfred(fred* f);
// The token's text (its cached name, else its bytes in the script text) in a new handle.
short atomtonewfred(const atom* token, const char* scripttext, fred* f);
// A quoted literal without its quotes; 58 when the closing quote is missing (value untouched).
short quotetonewfred(const atom* token, const char* scripttext, fred* f);
