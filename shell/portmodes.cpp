// The two drawing modes of a card window's port: up (card coordinates at the scroll position,
// scroll bars excluded) and down (origin 0, 0, offscreen-aligned).
#include "platform/gui/windowports.h"
#include "render/offscreen.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"

void modeup(WindowRef window) {
  wind entry{};
  if (!window || !getwind(window, &entry)) return;
  SetPort(GetWindowPort(window));
  SetOrigin(SInt16(GetControl32BitValue(entry.hscroll)), SInt16(GetControl32BitValue(entry.vscroll)));
  Rect r{};
  GetPortBounds(CurrentPort(), &r);
  if (IsControlVisible(entry.hscroll)) {
    r.bottom = SInt16(r.bottom - mainglobals.scrollbarwidth);
    r.right = SInt16(r.right - mainglobals.scrollbarwidth);
  }
  ClipRect(&r);
}

void modedown(WindowRef window) {
  if (!IsValidWindowPtr(window)) return;
  SetPort(GetWindowPort(window));
  SetOrigin(0, 0);
  Rect bounds{};
  GetOffScreenBounds(&bounds);
  ClipRect(&bounds);
}
