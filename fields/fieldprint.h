// Printing a field's text page by page inside the page margins of the printing session.
#pragma once

#include "textengine/txtypes.h"

// Margins in points, in this order.
struct printmargins {
  double top, bottom, left, right;
};

// Each margin at least the printer's unprintable inset on its side and at most half of what is
// left of the sheet after 36 points; the lower bound wins when the two cross.
void ValidateMargins(const Rect* paper, const Rect* page, printmargins* margins);
// The paper rectangle inset by the margins, each rounded to a whole point.
void CalculatePageRect(const Rect* paper, Rect* page, const printmargins* margins);

// What the print command hands over: the text record and its kind tag; the pages and the sheet
// come from the printing session.
struct fieldprintjob {
  TXHandle text;
  OSType kind;
};
// Prints the pages of the session's range into the begun document. 0, or the printing status or
// text-engine error that stopped it (the pages already ended stay printed).
OSStatus DoPrint(const fieldprintjob* job);
