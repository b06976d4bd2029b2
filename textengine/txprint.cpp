// Print sessions of text records: pagination at the page width and drawing of single pages.
#include "textengine/txprint.h"

#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "textengine/editing/txupdate.h"
#include "textengine/txgeometry.h"
#include "textengine/txlayout.h"
#include "textengine/txmemory.h"
#include "textengine/txrecord.h"

#include <vector>

namespace {

constexpr OSErr kParamErr = -50;

SInt16 rectwidth(const Rect& r) { return SInt16(r.right - r.left); }
SInt16 rectheight(const Rect& r) { return SInt16(r.bottom - r.top); }

// Page k starts at breaks[k]: the longest run of whole lines that fits, and at least one line.
std::vector<SInt32> pagebreaks(TXHandle rec, SInt32 pageHeight) {
  std::vector<SInt32> breaks;
  const SInt32 lines = (*rec)->nLines;
  SInt32 line = 0;
  while (line < lines) {
    breaks.push_back(line);
    SInt32 end = line + 1;
    while (end < lines && TXGetHeight(line, end + 1, rec) <= pageHeight) ++end;
    line = end;
  }
  breaks.push_back(lines);
  return breaks;
}

// Lays a copy of the record's line array out at the page rectangle and hands it back with its
// count; the record keeps its own array, count and destination.
OSErr printlayout(TXHandle rec, const Rect& page, Handle* lines, SInt32* count) {
  const Handle screen = (*rec)->hLines;
  Handle copy = screen;
  if (const OSErr err = HandToHand(&copy)) return err;
  const SInt32 screenCount = (*rec)->nLines;
  const LongRect screenDest = (*rec)->destRect;
  LongRect pageDest{};
  TXRectToLongRect(&page, &pageDest);
  (*rec)->hLines = copy;
  TXSetDestRect(&pageDest, rec);
  const OSErr err = TXCalText(rec);
  *lines = (*rec)->hLines;
  *count = (*rec)->nLines;
  (*rec)->hLines = screen;
  (*rec)->nLines = screenCount;
  (*rec)->destRect = screenDest;
  if (err != noErr) {
    DisposeHandle(*lines);
    *lines = nullptr;
  }
  return err;
}

}  // namespace

OSErr TXNewPrintSession(const TXPrintOptions* options, TXHandle rec, TXPrintSessionHandle* session) {
  *session = nullptr;
  if (options == nullptr) return kParamErr;
  const Rect& page = options->pageRect;
  if (rectwidth(page) <= 0 || rectheight(page) <= 0) return kParamErr;
  if (options->reserved < 0 || options->reserved >= rectheight(page)) return kParamErr;
  Handle lines = nullptr;
  SInt32 lineCount = (*rec)->nLines;
  const bool relaid = rectwidth(page) != (*rec)->destRect.right - (*rec)->destRect.left;
  if (relaid) {
    if (const OSErr err = printlayout(rec, page, &lines, &lineCount)) return err;
  }
  // Paginate over the print layout, swapped in for the measuring.
  Handle screen = (*rec)->hLines;
  const SInt32 screenCount = (*rec)->nLines;
  if (relaid) {
    (*rec)->hLines = lines;
    (*rec)->nLines = lineCount;
  }
  const std::vector<SInt32> breaks = pagebreaks(rec, rectheight(page));
  (*rec)->hLines = screen;
  (*rec)->nLines = screenCount;

  Handle table = nullptr;
  Handle block = NewHandleClear(sizeof(TXPrintSession));
  if (block != nullptr) PtrToHand(breaks.data(), &table, Size(breaks.size() * sizeof(SInt32)));
  if (block == nullptr || table == nullptr) {
    if (block) DisposeHandle(block);
    if (lines) DisposeHandle(lines);
    return memFullErr;
  }
  auto* s = reinterpret_cast<TXPrintSession*>(*block);
  s->printRecord = rec;
  s->printLines = lines;
  s->pageBreaks = table;
  s->printLineCount = lineCount;
  s->pageCount = SInt32(breaks.size()) - 1;
  s->pageRect = page;
  *session = reinterpret_cast<TXPrintSessionHandle>(block);
  return noErr;
}

void TXDisposePrintSession(TXPrintSessionHandle session) {
  if (session == nullptr) return;
  if ((*session)->printLines) DisposeHandle((*session)->printLines);
  if ((*session)->pageBreaks) DisposeHandle((*session)->pageBreaks);
  DisposeHandle(reinterpret_cast<Handle>(session));
}

SInt32 TXCountPages(TXPrintSessionHandle session) { return (*session)->pageCount; }

void _TXGetPageRange(SInt32 page, TXPrintSessionHandle session, SInt32* startLine, SInt32* endLine) {
  const SInt32 pages = (*session)->pageCount;
  page = _TXPinInRange(page, 0, pages > 0 ? pages - 1 : 0);
  const auto* breaks = reinterpret_cast<const SInt32*>(*(*session)->pageBreaks);
  if (startLine) *startLine = breaks[page];
  if (endLine) *endLine = pages > 0 ? breaks[page + 1] : breaks[page];
}

namespace {

// The record with the session's print layout swapped in for the duration of one call.
class PrintLayoutScope {
 public:
  explicit PrintLayoutScope(TXPrintSessionHandle session)
      : rec_((*session)->printRecord), lines_((*rec_)->hLines), count_((*rec_)->nLines) {
    if ((*session)->printLines) {
      (*rec_)->hLines = (*session)->printLines;
      (*rec_)->nLines = (*session)->printLineCount;
    }
  }
  ~PrintLayoutScope() {
    (*rec_)->hLines = lines_;
    (*rec_)->nLines = count_;
  }
  PrintLayoutScope(const PrintLayoutScope&) = delete;
  PrintLayoutScope& operator=(const PrintLayoutScope&) = delete;

 private:
  TXHandle rec_;
  Handle lines_;
  SInt32 count_;
};

}  // namespace

SInt32 TXGetPageHeight(SInt32 page, TXPrintSessionHandle session) {
  SInt32 start = 0, end = 0;
  _TXGetPageRange(page, session, &start, &end);
  PrintLayoutScope scope(session);
  return TXGetHeight(start, end, (*session)->printRecord);
}

OSErr TXPrintPage(SInt32 page, GrafPtr port, const Rect* pageRect, TXPrintSessionHandle session) {
  if (page < 0 || page >= (*session)->pageCount) return kParamErr;
  const Rect sessionRect = (*session)->pageRect;
  const Rect rect = pageRect ? *pageRect : sessionRect;
  if (rectwidth(rect) != rectwidth(sessionRect)) return kParamErr;

  TXHandle rec = (*session)->printRecord;
  const LongRect savedView = (*rec)->viewRect, savedDest = (*rec)->destRect;
  const GrafPtr savedPort = (*rec)->port;
  const UInt32 savedFlags = (*rec)->flags, savedFeatures = (*rec)->features;
  PrintLayoutScope scope(session);
  (*rec)->port = port;
  (*rec)->flags = (savedFlags | flagPrinting) & ~(flagActive | flagCaretVisible);
  (*rec)->features &= ~(FeatureBit(featureOutlineHilite) | FeatureBit(featureDrawOffscreen));

  SInt32 start = 0, end = 0;
  _TXGetPageRange(page, session, &start, &end);
  const SInt32 above = TXGetHeight(0, start, rec), height = TXGetHeight(start, end, rec);
  const SInt32 total = TXGetHeight(0, (*rec)->nLines, rec);
  const LongRect dest{rect.top - above, rect.left, rect.top - above + total, rect.right};
  const LongRect view{rect.top, rect.left, rect.top + height, rect.right};
  TXSetDestRect(&dest, rec);
  TXSetViewRect(&view, rec);
  TXUpdate(nullptr, rec);

  (*rec)->flags = savedFlags;
  (*rec)->features = savedFeatures;
  (*rec)->port = savedPort;
  TXSetViewRect(&savedView, rec);
  TXSetDestRect(&savedDest, rec);
  return noErr;
}
