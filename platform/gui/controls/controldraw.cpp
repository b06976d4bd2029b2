// Drawing a theme control into the engine's port: the widget rendered over a transparent image,
// laid over the port's pixels with its alpha, within the port's clip.
#include "platform/gui/controls/controlrecord.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/matrix.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/transformedbits.h"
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

void overlay(const QImage& image, const Rect& at) {
  PixMap pm{};
  pm.baseAddr = reinterpret_cast<Ptr>(const_cast<uchar*>(image.bits()));
  pm.rowBytes = SInt16(kPixMapFlag | (image.bytesPerLine() & kRowBytesMask));
  pm.bounds = Rect{0, 0, SInt16(image.height()), SInt16(image.width())};
  pm.pixelType = 16;
  pm.pixelSize = 32;
  pm.cmpCount = 4;
  pm.cmpSize = 8;
  MatrixRecord m;
  SetIdentityMatrix(&m);
  TranslateMatrix(&m, Fixed(at.left) << 16, Fixed(at.top) << 16);
  DrawTransformedBits(&pm, &pm.bounds, &m, graphicsModeStraightAlpha, nullptr);
}

// An icon content shows in the middle of the control (a square as high as the control allows).
void plotcontent(ControlRef c) {
  if (c->content.contentType != kControlContentIconRef) return;
  auto icon = static_cast<IconRef>(c->content.u.iconRef);
  if (!IsValidIconRef(icon)) return;
  const Rect& b = c->bounds;
  const int side = std::min({b.right - b.left - 4, b.bottom - b.top - 4, 32});
  if (side <= 0) return;
  const int top = b.top + (b.bottom - b.top - side) / 2;
  int left = b.left + (b.right - b.left - side) / 2;
  if (c->kind == WidgetKind::push) left = c->orientation == kControlPushButtonIconOnRight ? b.right - side - 4 : b.left + 4;
  const Rect square{SInt16(top), SInt16(left), SInt16(top + side), SInt16(left + side)};
  PlotIconRef(&square, kAlignAbsoluteCenter, c->active ? kTransformNone : kTransformDisabled, icon);
}

bool showing(ControlRef c) {
  for (ControlRef up = c; up; up = up->parent)
    if (!up->visible) return false;
  return true;
}

}  // namespace

void Draw1Control(ControlRef control) {
  if (!IsValidControlHandle(control) || control->kind == WidgetKind::none || !showing(control)) return;
  GrafPtr port = CurrentPort();
  if (!port) return;
  if (QWidget* w = control->widget; w && hasarea(control->bounds)) {
    SyncThemeWidget(control);
    background(control, port);
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    overlay(image.convertToFormat(QImage::Format_ARGB32), control->bounds);
    plotcontent(control);
  }
  for (ControlRef member : control->children) Draw1Control(member);
}
