// Controls on printed pages: each noted control's widget recorded as a QPicture, named in the
// picture comments by a number.
#include "platform/gui/controls/controlpages.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPicture>
#include <QRectF>
#include <QWidget>

#include <cstring>
#include <map>

#include "platform/core/memory.h"
#include "platform/gui/controls/controlrecord.h"
#include "platform/gui/draw/picture.h"

namespace {

constexpr SInt16 kControlOpens = 0x4B76, kControlCloses = 0x4B77;

struct drawing {
  QPicture picture;
  QSizeF size;
};

bool noting = false;
UInt32 lastdrawing = 0;

std::map<UInt32, drawing>& drawings() {
  static std::map<UInt32, drawing> kept;
  return kept;
}

// The widget as its style paints it. The style keeps its panels as pixmaps of the screen's
// resolution for a painter that is only moved or scaled; turned by an angle too small to see, it
// paints them as paths.
drawing recorded(QWidget* w) {
  drawing d{QPicture(), QSizeF(w->size())};
  QPainter painter(&d.picture);
  painter.rotate(1e-7);
  w->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  return d;
}

}  // namespace

void notecontrolsinpictures(bool on) { noting = on; }

void forgetnotedcontrols() { drawings().clear(); }

void notecontrolpixels(ControlRef control, bool opening) {
  if (!noting) return;
  if (!opening) {
    PicComment(kControlCloses, 0, nullptr);
    return;
  }
  QWidget* w = control->widget;
  if (w == nullptr || w->width() <= 0 || w->height() <= 0) return;
  const UInt32 id = ++lastdrawing;
  Handle data = nullptr;
  if (PtrToHand(&id, &data, Size(sizeof id)) != noErr) return;
  drawings().emplace(id, recorded(w));
  PicComment(kControlOpens, SInt16(sizeof id), data);
  DisposeHandle(data);
}

UInt32 notedcontrol(SInt16 kind, SInt16 size, Handle data, bool* closes) {
  *closes = kind == kControlCloses;
  if (kind != kControlOpens || size != SInt16(sizeof(UInt32)) || data == nullptr || *data == nullptr) return 0;
  UInt32 id = 0;
  std::memcpy(&id, *data, sizeof id);
  return id;
}

bool drawnotedcontrol(UInt32 id, QPainter& painter, const QRectF& at) {
  const auto found = drawings().find(id);
  if (found == drawings().end() || painter.device() == nullptr) return false;
  const drawing& d = found->second;
  painter.save();
  painter.translate(at.topLeft());
  // A picture plays scaled by the device's resolution over its own: that is undone.
  const QPaintDevice& device = *painter.device();
  painter.scale(at.width() / d.size.width() * d.picture.logicalDpiX() / device.logicalDpiX(),
                at.height() / d.size.height() * d.picture.logicalDpiY() / device.logicalDpiY());
  painter.drawPicture(QPointF(), d.picture);
  painter.restore();
  return true;
}
