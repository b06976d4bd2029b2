// Drawing a theme control into the engine's port: the widget rendered over a copy of the port's
// pixels under it, copied back within the port's clip.
#include "platform/gui/controls/controlrecord.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/imagepixmap.h"
#include "platform/gui/draw/pixmap.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/region.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/icons.h"
#include "platform/gui/iconsuites.h"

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

SInt16 datum(ControlRef c, ResType tag, SInt16 otherwise) {
  SInt16 value = otherwise;
  return GetControlData(c, 0, tag, sizeof value, &value, nullptr) == noErr ? value : otherwise;
}

// Where a content of that size goes: in the middle, but a bevel button's graphic at the side its
// alignment names, moved in by its offset.
Rect placegraphic(ControlRef c, int width, int height) {
  const Rect& b = c->bounds;
  const int top = b.top + (b.bottom - b.top - height) / 2;
  int left = b.left + (b.right - b.left - width) / 2;
  if (c->kind == WidgetKind::bevel) {
    Point offset{0, 0};
    GetControlData(c, 0, kControlBevelButtonGraphicOffsetTag, sizeof offset, &offset, nullptr);
    const SInt16 alignment = datum(c, kControlBevelButtonGraphicAlignTag, kControlBevelButtonAlignCenter);
    if (alignment == kControlBevelButtonAlignLeft) left = b.left + offset.h;
    else if (alignment == kControlBevelButtonAlignRight) left = b.right - width - offset.h;
  }
  return Rect{SInt16(top), SInt16(left), SInt16(top + height), SInt16(left + width)};
}

// A picture content is drawn at its own size.
void drawpicture(ControlRef c) {
  auto picture = reinterpret_cast<PicHandle>(c->content.u.handle);
  Rect frame{};
  if (!picture || !QDGetPictureBounds(picture, &frame)) return;
  const Rect at = placegraphic(c, frame.right - frame.left, frame.bottom - frame.top);
  DrawPicture(picture, &at);
}

bool liveicon(const ControlButtonContentInfo& content) {
  switch (content.contentType) {
    case kControlContentIconRef:
      return IsValidIconRef(static_cast<IconRef>(content.u.iconRef));
    case kControlContentIconSuiteHandle:
      return IsValidIconSuite(content.u.handle);
    default:
      return false;
  }
}

// An icon content (a family or a suite) shows in the middle of the control (a square as high as
// the control allows).
void plotcontent(ControlRef c) {
  const SInt16 kind = c->content.contentType;
  if (kind == kControlContentPictHandle) return drawpicture(c);
  if (!liveicon(c->content)) return;
  const Rect& b = c->bounds;
  const int side = std::min({b.right - b.left - 4, b.bottom - b.top - 4, 32});
  if (side <= 0) return;
  Rect square = placegraphic(c, side, side);
  if (c->kind == WidgetKind::push) {
    const int left = c->orientation == kControlPushButtonIconOnRight ? b.right - side - 4 : b.left + 4;
    OffsetRect(&square, SInt16(left - square.left), 0);
  }
  const SInt16 transform = c->active ? kTransformNone : kTransformDisabled;
  if (kind == kControlContentIconRef)
    PlotIconRef(&square, kAlignAbsoluteCenter, transform, static_cast<IconRef>(c->content.u.iconRef));
  else
    PlotIconSuite(&square, kAlignAbsoluteCenter, transform, c->content.u.handle);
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
  renderover(w, port, control->bounds);
  plotcontent(control);
}

}  // namespace

void Draw1Control(ControlRef control) {
  if (!IsValidControlHandle(control) || control->kind == WidgetKind::none || !showing(control)) return;
  if (!CurrentPort()) return;
  if (!control->drawhandler || control->drawhandler(control, 0, drawwidget) == eventNotHandledErr) drawwidget(control);
  for (ControlRef member : control->children) Draw1Control(member);
}
