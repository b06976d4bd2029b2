// Xinerama's heads, read over the toolkit's own connection to the X server.
#include "platform/gui/xineramaheads.h"

#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>

std::vector<QRect> xineramaheads() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  // The null test comes first: XineramaIsActive needs an open display.
  if (display == nullptr || !XineramaIsActive(display)) return {};
  int count = 0;
  // A failed query returns null and leaves count at 0, so the loop never touches heads.
  XineramaScreenInfo* heads = XineramaQueryScreens(display, &count);
  std::vector<QRect> rects;
  for (int i = 0; i < count; ++i) rects.emplace_back(heads[i].x_org, heads[i].y_org, heads[i].width, heads[i].height);
  // The array is the caller's to free, once its values are copied into rects.
  if (heads != nullptr) XFree(heads);
  return rects;
}
