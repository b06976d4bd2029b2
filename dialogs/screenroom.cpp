// The room a window has on its screen.
#include "dialogs/screenroom.h"

#include "platform/core/draw/region.h"
#include "platform/gui/screens.h"
#include "platform/gui/windows.h"
#include "shell/currentwindow.h"

void GetMaxRect(WindowRef window, Rect* r) {
  Rect frame{};
  GetWindowStructureWidths(window, &frame);
  GDHandle device = nullptr;
  GetWindowGreatestAreaDevice(window, kWindowGlobalPortRgn, &device, nullptr);
  GetAvailableWindowPositioningBounds(device, r);
  limitrect(r);
  // Shifts, not divisions: odd frames round toward minus infinity.
  InsetRect(r, SInt16((frame.left + frame.right) >> 1), SInt16((frame.top + frame.bottom) >> 1));
  OffsetRect(r, SInt16(-((frame.right - frame.left) >> 1)), SInt16((frame.top - frame.bottom) >> 1));
}
