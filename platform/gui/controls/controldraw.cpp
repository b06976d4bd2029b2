// Drawing a theme control into the engine's port: the widget rendered over a copy of the port's
// pixels under it, copied back within the port's clip.
#include "platform/gui/controls/bevellayout.h"
#include "platform/gui/controls/contentplot.h"
#include "platform/gui/controls/controlpages.h"
#include "platform/gui/controls/controlrecord.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/imagepixmap.h"
#include "platform/core/draw/pixmap.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/icons.h"

#include <QImage>
#include <QWidget>

#include <algorithm>

namespace {

bool hasarea(const Rect& r) { return r.right > r.left && r.bottom > r.top; }

// The colour procedure sets the port's background; it is laid under the widget.
void background(ControlRef c, GrafPtr port) {
  if (!c->colorproc) return;
  const PixMapHandle pixels = GetPortPixMap(port);
  const SInt16 depth = pixels ? (**pixels).pixelSize : 32;
  if (c->colorproc(c, kControlMsgSetUpBackground, depth, true) == noErr) EraseRect(&c->bounds);
}

void setalpha(QImage& image, bool opaque) {
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) row[x] = opaque ? row[x] | 0xFF000000u : row[x] & 0xFFFFFFu;
  }
}

// The widget painted over the port's own pixels under it, and the result put back within the clip
// (noted, for a page that draws the widget itself).
void renderover(ControlRef control, GrafPtr port, const Rect& at) {
  QWidget* w = control->widget;
  QImage image(w->size(), QImage::Format_RGB32);
  PixMap pm = pixmapover(image, 3);  // the port's 0x00RRGGBB words
  BitMap* bits = reinterpret_cast<BitMap*>(&pm);
  const BitMap* portbits = GetPortBitMapForCopyBits(port);
  CopyBits(portbits, bits, &at, &pm.bounds, srcCopy, nullptr);
  setalpha(image, true);
  w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  setalpha(image, false);
  notecontrolpixels(control, true);
  CopyBits(bits, portbits, &pm.bounds, &at, srcCopy, nullptr);
  notecontrolpixels(control, false);
}

// The content shows where its placement puts it: a picture at its own size, an icon as a square;
// a push button's icon at the side its alignment names.
void plotcontent(ControlRef c) {
  int width = 0, height = 0;
  if (!graphicsize(c, &width, &height)) return;
  Rect at = placegraphic(c, width, height);
  if (c->kind == WidgetKind::push) {
    const Rect& b = c->bounds;
    const int left = c->orientation == kControlPushButtonIconOnRight ? b.right - width - 4 : b.left + 4;
    OffsetRect(&at, SInt16(left - at.left), 0);
  }
  plotgraphic(c->content, at, c->active ? kTransformNone : kTransformDisabled);
}

bool showing(ControlRef c) {
  for (ControlRef up = c; up; up = up->parent)
    if (!up->visible) return false;
  return true;
}

void drawwidget(ControlRef control) {
  GrafPtr port = CurrentPort();
  QWidget* w = control->widget;
  if (!port || !w || !hasarea(control->bounds)) return;
  SyncThemeWidget(control);
  background(control, port);
  renderover(control, port, control->bounds);
  plotcontent(control);
  PlotTabbedIcons(control);
}

}  // namespace

void Draw1Control(ControlRef control) {
  if (!IsValidControlHandle(control) || control->kind == WidgetKind::none || !showing(control)) return;
  if (!CurrentPort()) return;
  if (control->kind == WidgetKind::custom) {
    SendControlMessage(control, kControlMsgDraw, kControlEntireControl);
    return;
  }
  if (!control->drawhandler || control->drawhandler(control, 0, drawwidget) == eventNotHandledErr) drawwidget(control);
  for (ControlRef member : control->children) Draw1Control(member);
}
