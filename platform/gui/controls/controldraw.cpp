// Drawing a theme control into the engine's port: the widget rendered over a copy of the port's
// pixels under it, copied back within the port's clip.
#include "platform/gui/controls/controlrecord.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/imagepixmap.h"
#include "platform/gui/draw/pixmap.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/port.h"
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

// The widget painted over the port's own pixels under it, and the result put back within the clip.
void renderover(QWidget* w, GrafPtr port, const Rect& at) {
  QImage image(w->size(), QImage::Format_RGB32);
  PixMap pm = pixmapover(image, 3);  // the port's 0x00RRGGBB words
  BitMap* bits = reinterpret_cast<BitMap*>(&pm);
  const BitMap* portbits = GetPortBitMapForCopyBits(port);
  CopyBits(portbits, bits, &at, &pm.bounds, srcCopy, nullptr);
  setalpha(image, true);
  w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  setalpha(image, false);
  CopyBits(bits, portbits, &pm.bounds, &at, srcCopy, nullptr);
}

// A picture content is drawn at its own size in the middle of the control.
void drawpicture(ControlRef c) {
  auto picture = reinterpret_cast<PicHandle>(c->content.u.handle);
  Rect frame{};
  if (!picture || !QDGetPictureBounds(picture, &frame)) return;
  const Rect& b = c->bounds;
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  const int top = b.top + (b.bottom - b.top - height) / 2, left = b.left + (b.right - b.left - width) / 2;
  const Rect at{SInt16(top), SInt16(left), SInt16(top + height), SInt16(left + width)};
  DrawPicture(picture, &at);
}

// An icon content shows in the middle of the control (a square as high as the control allows).
void plotcontent(ControlRef c) {
  if (c->content.contentType == kControlContentPictHandle) return drawpicture(c);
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
    renderover(w, port, control->bounds);
    plotcontent(control);
  }
  for (ControlRef member : control->children) Draw1Control(member);
}
