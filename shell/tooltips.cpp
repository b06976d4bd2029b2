// Tool tips: a frameless window of kind 0x77 in the floating layer, 18 pixels high and as wide as
// its text plus 6, the text in the system font 11 at (3, 13) on a pale yellow.
#include "shell/tooltips.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/draw/region.h"
#include "platform/core/pstring.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/events.h"
#include "platform/gui/screens.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "render/controlroutes.h"
#include "render/redraw.h"
#include "render/spotgeometry.h"
#include "shell/currentwindow.h"
#include "shell/globals.h"
#include "shell/windowkinds.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/objectrecords.h"

namespace {

// Keeps at most one tip, whose whole state is the window, its due time and its text below; a null
// window means there is none. preparetooltip builds the window hidden and sets the due time, and
// checktooltip, given the current tick count, later places and paints it or drops it. Every
// removal goes through cleartooltip, which also repaints the card that was covered. Times are in
// ticks, about sixty to the second.
constexpr UInt32 kShowDelay = 30;
// Counted from the due time, not from the moment the tip appeared: due at tick 1000, it is removed
// by the first check after tick 1420.
constexpr UInt32 kShownFor = 420;
constexpr SInt16 kTipHeight = 18;
constexpr SInt16 kTextInset = 3;
constexpr SInt16 kBaseline = 13;
constexpr SInt16 kFontSize = 11;
constexpr SInt16 kPointerRight = 10;
constexpr SInt16 kPointerDown = 16;
constexpr SInt16 kScreenMargin = 4;
constexpr SInt16 kAbovePointer = 20;
constexpr RGBColor kTipColour{65279, 65279, 50625};
// A Pascal string: the leading \x0d is the length, 13 characters.
const unsigned char kTipFont[] = "\x0dLucida Grande";

WindowRef tip = nullptr;
UInt32 due = 0;
Str255 tiptext{};

SInt16 tipfont() {
  SInt16 family = 0;
  GetFNum(kTipFont, &family);
  return family;
}

// The desktop less the menu bar, inset by 4.
Rect usablearea() {
  // The inset comes first and the menu bar is added to the top alone, so with a screen top of 0
  // and a bar of 22 the area starts at 26.
  Rect area = GetMainScreenBounds();
  InsetRect(&area, kScreenMargin, kScreenMargin);
  area.top = SInt16(area.top + GetMBarHeight());
  return area;
}

// The tip beside the pointer, kept on the screen: above the pointer when it would leave at the
// bottom, shifted left at the right edge. A tip wider than the screen is cut to it.
Rect placetip(Point pointer, SInt16 width) {
  Rect area = usablearea();
  width = std::min<SInt16>(width, SInt16(area.right - area.left));
  // Top and left only; a pointer at v 100, h 200 gives top 116 and left 210, and the next lines
  // make the bottom 134.
  Rect r{SInt16(pointer.v + kPointerDown), SInt16(pointer.h + kPointerRight), 0, 0};
  r.bottom = SInt16(r.top + kTipHeight);
  r.right = SInt16(r.left + width);
  Rect common{};
  // A tip lying wholly outside the usable area is fitted to the inset screen without the menu
  // bar's share taken off.
  if (!SectRect(&r, &area, &common)) {
    area = GetMainScreenBounds();
    InsetRect(&area, kScreenMargin, kScreenMargin);
  }
  // With an area bottom of 764 and a pointer at v 750, the tip spans 766 to 784 and moves up by
  // 40, to 726 to 744.
  if (r.bottom > area.bottom) OffsetRect(&r, 0, SInt16(-(r.bottom - area.bottom + kAbovePointer)));
  if (r.right > area.right) OffsetRect(&r, SInt16(-(r.right - area.right)), 0);
  return r;
}

// Stays empty when no object is tracked or the index is outside the list. No point lies in an
// empty rectangle, so checktooltip then drops the tip.
Rect objectrect() {
  Rect r{};
  if (mainglobals.mouseobject >= 0 && mainglobals.mouseobjectlist &&
      mainglobals.mouseobject < countof<spot>(mainglobals.mouseobjectlist))
    r = recordsof<spot>(mainglobals.mouseobjectlist)[mainglobals.mouseobject].rect;
  return r;
}

// The mouse in the card coordinates of the object's window.
Point mouseinobjectwindow() {
  Point p{};
  GetGlobalMouse(&p);
  if (mainglobals.mouseobjectwindow) p = globaltolocal(mainglobals.mouseobjectwindow, p);
  return p;
}

}  // namespace

WindowRef tooltipwindow() { return tip; }

void preparetooltip(ConstStr255Param text) {
  // The old window must go before tip is overwritten, or nothing would refer to it any more.
  cleartooltip();
  if (text == nullptr || text[0] == 0) return;
  // Copies the length byte as well, so 255 characters fill the 256 bytes. The text is needed again
  // at each repaint.
  std::copy(text, text + text[0] + 1, tiptext);
  WindowDefSpec definition{};
  definition.defType = kWindowDefProcID;
  definition.u.procID = kWindowPlainDialogProc;
  // Only a starting size; SizeWindow sets the real one below and checktooltip the position.
  const Rect bounds{70, 70, 100, 100};
  if (CreateCustomWindow(&definition, kToolbarWindowClass, kWindowNoAttributes, &bounds, &tip) != noErr) {
    tip = nullptr;
    return;
  }
  SetWindowKind(tip, windkindtooltip);
  // StringWidth measures in the current port's font, so the tip's port is made current for it and
  // the caller's port restored. A text 80 wide gives a window of 86.
  GrafPtr saved = CurrentPort();
  SetPort(GetWindowPort(tip));
  TextFont(tipfont());
  TextSize(kFontSize);
  const SInt16 width = SInt16(StringWidth(tiptext) + 2 * kTextInset);
  SetPort(saved);
  SizeWindow(tip, std::min<SInt16>(width, SInt16(usablearea().right - usablearea().left)), kTipHeight, false);
  due = TickCount() + kShowDelay;
}

void updatetooltip() {
  if (tip == nullptr) return;
  ShowWindow(tip);
  GrafPtr saved = CurrentPort();
  GrafPtr port = GetWindowPort(tip);
  SetPort(port);
  Rect all{};
  GetPortBounds(port, &all);
  RGBForeColor(&kTipColour);
  PaintRect(&all);
  const RGBColor black{0, 0, 0};
  RGBForeColor(&black);
  TextFont(tipfont());
  TextSize(kFontSize);
  MoveTo(kTextInset, kBaseline);
  DrawString(tiptext);
  // The tip has just been painted in full, so no update event is needed for it.
  ValidWindowRect(tip, &all);
  SetPort(saved);
}

void checktooltip(UInt32 now) {
  if (tip == nullptr) return;
  // The mouse position is tested only while the tip is still hidden; once shown, this function
  // removes it by time alone.
  if (!IsWindowVisible(tip) && now >= due) {
    const Rect object = objectrect();
    if (!PtInRect(mouseinobjectwindow(), &object)) {
      cleartooltip();
      return;
    }
    Point pointer{};
    GetGlobalMouse(&pointer);
    Rect size{};
    GetWindowPortBounds(tip, &size);
    Rect placed = placetip(pointer, SInt16(size.right - size.left));
    rectowind(&placed, tip);
    updatetooltip();
  }
  if (now > due + kShownFor) cleartooltip();
}

void cleartooltip() {
  if (tip == nullptr) return;
  if (IsValidWindowPtr(tip)) {
    // The bounds are read before the window is disposed, as they tell which part of the card to
    // redraw.
    Rect covered{};
    GetWindowBounds(tip, kWindowContentRgn, &covered);
    DisposeWindow(tip);
    wind entry{};
    if (mainglobals.mouseobjectwindow && getwind(mainglobals.mouseobjectwindow, &entry)) {
      // The card under the tip, in card coordinates of its window.
      Point topleft{covered.top, covered.left}, bottomright{covered.bottom, covered.right};
      topleft = globaltolocal(entry.window, topleft);
      bottomright = globaltolocal(entry.window, bottomright);
      const Rect area{topleft.v, topleft.h, bottomright.v, bottomright.h};
      drawedit(&entry, &area);
      Rect whole{};
      GetWindowPortBounds(entry.window, &whole);
      ValidWindowRect(entry.window, &whole);
    }
  }
  tip = nullptr;
}
