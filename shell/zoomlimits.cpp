// Where a card window's zoom box zooms to: the available area of its screen less its frame,
// capped by the window limit and, for a window limited to its card, by the card and its bars.
#include <algorithm>

#include "platform/core/draw/region.h"
#include "platform/gui/controls.h"
#include "platform/gui/screens.h"
#include "render/offscreen.h"
#include "shell/globals.h"
#include "shell/windowlimits.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/objectrecords.h"

namespace {

// Works out the rectangle a window takes when zoomed out. CalculateZoomOutRect starts from the
// screen and allows for the window frame, limitzoom then cuts the result to the size limits, and
// setzoomlimits runs the two in that order for the listed windows and stores the outcome as their
// standard state.
SInt16 width(const Rect& r) { return SInt16(r.right - r.left); }
SInt16 height(const Rect& r) { return SInt16(r.bottom - r.top); }

}  // namespace

void limitzoom(Rect* r, const wind& entry) {
  SInt16 maxwidth = mainglobals.growlimit.right, maxheight = mainglobals.growlimit.bottom;
  if (limitedtocard(entry) && entry.backrecord && *entry.backrecord) {
    const back* background = recordsof<back>(entry.backrecord);
    const SInt16 bar = mainglobals.scrollbarwidth;
    // A visible horizontal bar takes height and a vertical one takes width: a card 342 high with a
    // 15 pixel horizontal bar allows 357.
    maxheight = std::min<SInt16>(maxheight, SInt16(background->cardheight + (IsControlVisible(entry.hscroll) ? bar : 0)));
    maxwidth = std::min<SInt16>(maxwidth, SInt16(background->cardwidth + (IsControlVisible(entry.vscroll) ? bar : 0)));
  }
  // Only the right and bottom edges move, and only inwards: left 10 with width 1024 and a limit of
  // 527 gives right 537.
  r->right = SInt16(r->left + std::min(width(*r), maxwidth));
  r->bottom = SInt16(r->top + std::min(height(*r), maxheight));
}

void CalculateZoomOutRect(Rect* r, WindowRef window) {
  Rect widths{};
  GetWindowStructureWidths(window, &widths);
  GDHandle device = nullptr;
  GetWindowGreatestAreaDevice(window, kWindowContentRgn, &device, nullptr);
  // With no device under the window's content the main screen serves; if that fails too, the
  // rectangle stays empty.
  if (!device) device = GetMainDevice();
  *r = Rect{0, 0, 0, 0};
  if (!device || GetAvailableWindowPositioningBounds(device, r) != noErr) return;
  Rect buffer{};
  GetOffScreenBounds(&buffer);
  r->right = SInt16(r->left + std::min(width(*r), width(buffer)));
  r->bottom = SInt16(r->top + std::min(height(*r), height(buffer)));
  InsetRect(r, SInt16((widths.left + widths.right) / 2), SInt16((widths.top + widths.bottom) / 2));
  wind entry{};
  Point maximum{};
  if (getwind(window, &entry) && sizeproperty(entry, "maximumSize", &maximum)) {
    // A maximum below 20 counts as 20, so a tiny or zero property cannot shrink the window to
    // nothing.
    r->right = std::min<SInt16>(r->right, SInt16(r->left + std::max<SInt16>(maximum.h, 20)));
    r->bottom = std::min<SInt16>(r->bottom, SInt16(r->top + std::max<SInt16>(maximum.v, 20)));
  }
  // The inset took half the frame's total from each edge; this shift corrects for uneven edges.
  // With a top of 22 and a bottom of 0, the inset is 11 and the shift 11, so the content starts 22
  // down.
  OffsetRect(r, 0, SInt16((widths.top - widths.bottom) / 2));
}

void setzoomlimits() {
  wind entry{};
  for (SInt16 i = 0; getnthwind(i, &entry); ++i) {
    if (entry.window == nullptr) continue;
    if (!IsValidWindowPtr(entry.window)) return;
    Rect standard{};
    CalculateZoomOutRect(&standard, entry.window);
    limitzoom(&standard, entry);
    SetWindowStandardState(entry.window, &standard);
  }
}
