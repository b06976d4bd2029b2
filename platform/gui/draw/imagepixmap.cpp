#include "platform/gui/draw/imagepixmap.h"

#include "platform/gui/draw/matrix.h"
#include "platform/gui/draw/transformedbits.h"

PixMap pixmapover(QImage& image, SInt16 components) {
  PixMap pm{};
  pm.baseAddr = reinterpret_cast<Ptr>(image.bits());
  pm.rowBytes = SInt16(kPixMapFlag | (image.bytesPerLine() & kRowBytesMask));
  pm.bounds = Rect{0, 0, SInt16(image.height()), SInt16(image.width())};
  pm.pixelType = 16;
  pm.pixelSize = 32;
  pm.cmpCount = components;
  pm.cmpSize = 8;
  return pm;
}

OSErr plotimage(QImage& image, SInt16 h, SInt16 v) {
  PixMap pm = pixmapover(image, 4);
  MatrixRecord m;
  SetIdentityMatrix(&m);
  TranslateMatrix(&m, Fixed(h) << 16, Fixed(v) << 16);
  return DrawTransformedBits(&pm, &pm.bounds, &m, graphicsModeStraightAlpha, nullptr);
}
