// Ports and pixel maps as image files and QImages.
#include "platform/gui/draw/image.h"

#include "platform/core/draw/pixmap.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/qimageconvert.h"

#include <QImage>
#include <QString>

#include <cstring>

QImage PixMapToQImage(const BitMap* bits) {
  const PixelView view = ViewOf(bits);
  const int width = view.bounds.right - view.bounds.left, height = view.bounds.bottom - view.bounds.top;
  if (!view.base || width <= 0 || height <= 0) return QImage();
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    if (view.depth == 32) {
      // Same layout as RGB32 apart from the unused top byte, which Qt wants set.
      std::memcpy(out, view.base + long(y) * view.rowBytes, std::size_t(width) * 4);
      for (int x = 0; x < width; ++x) out[x] |= 0xFF000000u;
      continue;
    }
    for (int x = 0; x < width; ++x) {
      const RGBColor c = RGBFromPixel(view, ReadPixel(view, view.bounds.left + x, view.bounds.top + y));
      out[x] = qRgb(c.red >> 8, c.green >> 8, c.blue >> 8);
    }
  }
  return image;
}

QImage PictureToQImage(PicHandle picture) {
  if (!picture || GetHandleSize(reinterpret_cast<Handle>(picture)) < Size(sizeof(Picture))) return QImage();
  Rect frame{};
  QDGetPictureBounds(picture, &frame);
  const Rect bounds{0, 0, SInt16(frame.bottom - frame.top), SInt16(frame.right - frame.left)};
  QImage image;
  GWorldPtr world = nullptr;
  if (bounds.bottom > 0 && bounds.right > 0 && NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0) == noErr) {
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
    GetGWorld(&port, &device);
    SetGWorld(world, nullptr);
    DrawPicture(picture, &bounds);
    SetGWorld(port, device);
    image = PixMapToQImage(reinterpret_cast<const BitMap*>(*GetGWorldPixMap(world)));
    DisposeGWorld(world);
  }
  return image;
}

bool WritePixMapPNG(const BitMap* bits, const std::string& path) {
  const QImage image = PixMapToQImage(bits);
  return !image.isNull() && image.save(QString::fromStdString(path), "PNG");
}

bool WritePortPNG(GrafPtr port, const std::string& path) {
  return IsValidPort(port) && WritePixMapPNG(*port->portPixMap, path);
}
