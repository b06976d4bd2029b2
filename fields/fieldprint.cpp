// Field printing: the margin clamp, the page rectangle, and the page loop over the text engine's
// print session, each page drawn through a page port onto the page: text as text, shapes as
// paths, clipped as the field clips them.
#include "fields/fieldprint.h"

#include <algorithm>
#include <cmath>

#include "media/printing/printsession.h"
#include "platform/gui/print/pageport.h"
#include "platform/gui/print/printstatus.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/port.h"
#include "render/renderers/pens.h"
#include "shell/eventqueue.h"
#include "textengine/txprint.h"

namespace {

// Printing a field runs in one pass from DoPrint. The session's paper and page rectangles are cut
// to whole points, margins starting at zero are clamped against them, and the rectangle that
// results goes into the text engine's print session. Each page in range is recorded as a picture
// and replayed into the session's document between beginprintpage and endprintpage, so a recording
// exists for one page at a time. The format, page range and document come from the shared
// printstate(). The first non-zero status ends the loop, and the text session is then disposed and
// the printing flag cleared.
Rect truncated(const printrect& r) { return Rect{SInt16(r.top), SInt16(r.left), SInt16(r.bottom), SInt16(r.right)}; }

double clampmargin(double margin, double smallest, double largest) {
  if (margin < smallest) return smallest;
  return margin > largest ? largest : margin;
}

// The page's drawing recorded, to be replayed onto the page at the printer's resolution.
OSErr recordpage(TXPrintSessionHandle session, SInt32 page, const Rect& rect, PicHandle* out) {
  // Stands as the result when the recorder fails before it runs the drawing; TXPrintPage
  // overwrites it otherwise.
  OSErr err = memFullErr;
  *out = RecordOffscreenPicture(rect, 32, [&] { err = TXPrintPage(page, CurrentPort(), &rect, session); });
  if (err != noErr && *out) {
    KillPicture(*out);
    *out = nullptr;
  }
  return err;
}

OSStatus printpage(TXPrintSessionHandle session, SInt32 page, const Rect& rect) {
  printsessionstate& s = printstate();
  if (const OSStatus status = beginprintpage(s.document)) return status;
  PicHandle picture = nullptr;
  if (const OSErr err = recordpage(session, page, rect, &picture)) return err;
  // Source and destination are the same rectangle, so the picture lands on the page in the
  // coordinates it was recorded in.
  const bool drawn = drawpictureonpage(
      s.document, picture, rect, printrect{double(rect.top), double(rect.left), double(rect.bottom), double(rect.right)});
  KillPicture(picture);
  if (!drawn) return memFullErr;
  return endprintpage(s.document);
}

}  // namespace

void ValidateMargins(const Rect* paper, const Rect* page, printmargins* m) {
  const double w = paper->right - paper->left, h = paper->bottom - paper->top;
  // A sheet of 612 by 792 allows side margins of up to (612 - 36) / 2 = 288 and top and bottom
  // margins of up to 378.
  const double tallest = std::trunc((h - 36) / 2 * 65536) / 65536, widest = std::trunc((w - 36) / 2 * 65536) / 65536;
  // With the paper's top at -18 and the page's at 0, the inset is 18, and a margin of 0 becomes
  // 18.
  m->top = clampmargin(m->top, page->top - paper->top, tallest);
  m->bottom = clampmargin(m->bottom, paper->bottom - page->bottom, tallest);
  m->left = clampmargin(m->left, page->left - paper->left, widest);
  m->right = clampmargin(m->right, paper->right - page->right, widest);
}

void CalculatePageRect(const Rect* paper, Rect* page, const printmargins* m) {
  // Halves round away from zero, so 18.5 becomes 19.
  const SInt32 t = SInt32(std::lround(m->top)), b = SInt32(std::lround(m->bottom));
  const SInt32 l = SInt32(std::lround(m->left)), r = SInt32(std::lround(m->right));
  const SInt32 w = paper->right - paper->left, h = paper->bottom - paper->top;
  page->left = SInt16(paper->left + l);
  page->top = SInt16(paper->top + t);
  // Measured from the new left edge: paper from 0 to 612 with margins 18 and 19 gives 18 to 593.
  page->right = SInt16(page->left + (w - (l + r)));
  page->bottom = SInt16(page->top + (h - (t + b)));
}

OSStatus DoPrint(const fieldprintjob* job) {
  setPrintingAFieldFlag(1);
  printsessionstate& s = printstate();
  const Rect paper = truncated(adjustedpaperrect(s.format)), sheetpage = truncated(adjustedpagerect(s.format));
  // Zero margins are raised to the printer's insets, so the text gets the sheet's printable
  // rectangle.
  printmargins margins{0, 0, 0, 0};
  ValidateMargins(&paper, &sheetpage, &margins);
  TXPrintOptions options{};
  CalculatePageRect(&paper, &options.pageRect, &margins);
  TXPrintSessionHandle session = nullptr;
  OSStatus status = TXNewPrintSession(&options, job->text, &session);
  if (status == noErr) {
    // A negative count must become 0 before the cast, or it would turn into a huge unsigned page
    // number.
    const UInt32 pages = UInt32(std::max<SInt32>(0, TXCountPages(session)));
    // A range of 2 to 9999 over 5 pages prints 2 to 5; a first page beyond the last prints nothing
    // and returns 0.
    const UInt32 first = s.settings.firstpage, last = std::min(s.settings.lastpage, pages);
    // Pages are numbered from 1 (a first page of 0 prints nothing); the text engine counts from 0.
    for (UInt32 page = first; first > 0 && page <= last; ++page) {
      // Both stops are tested before the page is begun, so neither leaves a page open. This one
      // keeps the status at 0, the next returns kPMCancel.
      if (isabort()) break;
      if (printstatuspage(page)) {
        status = kPMCancel;
        break;
      }
      if ((status = printpage(session, SInt32(page - 1), options.pageRect)) != noErr) break;
    }
  }
  TXDisposePrintSession(session);
  setPrintingAFieldFlag(0);
  return status;
}
