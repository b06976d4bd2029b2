// Window geometry: a window's content as a global rectangle and back, and the small point and
// handle utilities of the hit tests and tools.
#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/gui/windows.h"
#include "render/offscreen.h"
#include "shell/windowmanagement.h"

#include <algorithm>

void windtorect(WindowRef window, Rect* r) {
  *r = Rect{0, 0, 0, 0};
  if (IsValidWindowPtr(window)) GetWindowBounds(window, kWindowContentRgn, r);
}

void rectowind(Rect* r, WindowRef window) {
  if (!IsValidWindowPtr(window)) return;
  Rect buffer{};
  GetOffScreenBounds(&buffer);
  r->right = SInt16(r->left + std::min(r->right - r->left, buffer.right - buffer.left));
  r->bottom = SInt16(r->top + std::min(r->bottom - r->top, buffer.bottom - buffer.top));
  Rect now{};
  windtorect(window, &now);
  const SInt16 width = SInt16(r->right - r->left), height = SInt16(r->bottom - r->top);
  const bool moves = now.left != r->left || now.top != r->top;
  // Shrinking first keeps a growing-then-moving window from passing through a larger size.
  if (width < now.right - now.left || height < now.bottom - now.top) {
    SizeWindow(window, width, height, true);
    if (moves) MoveWindow(window, r->left, r->top, false);
  } else if (moves) {
    MoveWindow(window, r->left, r->top, false);
  }
  windtorect(window, &now);
  if (now.right - now.left != width || now.bottom - now.top != height) SizeWindow(window, width, height, true);
}

Boolean localpt(SInt16 halfsize, Point p, Point centre) {
  const Rect square{SInt16(centre.v - halfsize), SInt16(centre.h - halfsize), SInt16(centre.v + halfsize),
                    SInt16(centre.h + halfsize)};
  return PtInRect(p, &square);
}

void swaphandle(Handle a, Handle b) {
  Handle copy = a;
  if (HandToHand(&copy) != noErr) return;  // nothing exchanged rather than half
  SetHandleSize(a, 0);
  HandAndHand(b, a);
  SetHandleSize(b, 0);
  HandAndHand(copy, b);
  DisposeHandle(copy);
}
