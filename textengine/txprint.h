// Printing a record's text: a layout at the page width cut into pages of whole lines, and the
// drawing of one page into a printing port with the record's own layout left as it was.
#pragma once

#include "textengine/txtypes.h"

// The caller's options: the page rectangle, then a value that must lie in [0, page height).
struct TXPrintOptions {
  Rect pageRect;
  SInt16 reserved;
};

struct TXPrintSession {
  TXHandle printRecord;
  Handle printLines;      // the line array at the page width; null when the screen layout serves
  Handle pageBreaks;      // (pages + 1) SInt32 line indices; the last is the number of lines
  SInt32 printLineCount;
  SInt32 pageCount;
  Rect pageRect;
};
using TXPrintSessionHandle = TXPrintSession**;

// -50 for missing options, an empty page or a reserved value outside [0, page height); the
// layout's failure otherwise. The session is null on every failure.
OSErr TXNewPrintSession(const TXPrintOptions* options, TXHandle rec, TXPrintSessionHandle* session);
void TXDisposePrintSession(TXPrintSessionHandle session);
SInt32 TXCountPages(TXPrintSessionHandle session);
// The line range [start, end) of a page, pinned to the session's pages.
void _TXGetPageRange(SInt32 page, TXPrintSessionHandle session, SInt32* startLine, SInt32* endLine);
SInt32 TXGetPageHeight(SInt32 page, TXPrintSessionHandle session);
// Draws one page into port; pageRect null takes the session's, else it must be as wide. -50 for
// a page outside the session or another width. The record is restored whatever the outcome.
OSErr TXPrintPage(SInt32 page, GrafPtr port, const Rect* pageRect, TXPrintSessionHandle session);
