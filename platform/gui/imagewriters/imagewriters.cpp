// Choosing the writer of an image kind: JPEG and BMP through Qt's image writers, the others
// through writers that honour the option value as Qt's do not.
#include "platform/gui/imagewriters/imagewriters.h"

#include "platform/gui/draw/qimageconvert.h"
#include "platform/gui/imagewriters/rgbimage.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace {

constexpr SInt32 kExportFailed = 226;

// Packs the pixels as red, green, blue bytes, top row first, without row padding: a 2 x 2 image
// takes 12 bytes. Alpha is dropped. Rows are read as QRgb words, so the image must be in a 32-bit
// format.
rgbimage torgb(const QImage& image) {
  rgbimage out;
  out.width = image.width();
  out.height = image.height();
  out.rgb.resize(std::size_t(out.width) * std::size_t(out.height) * 3);
  std::uint8_t* at = out.rgb.data();
  for (int y = 0; y < out.height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < out.width; ++x) {
      *at++ = std::uint8_t(qRed(line[x]));
      *at++ = std::uint8_t(qGreen(line[x]));
      *at++ = std::uint8_t(qBlue(line[x]));
    }
  }
  return out;
}

// A negative quality leaves the format's default in place. The output string is set only when the
// encoding succeeds.
bool writewithqt(const QImage& image, const char* format, int quality, std::string* bytes) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (quality >= 0) writer.setQuality(quality);
  if (!writer.write(image)) return false;
  bytes->assign(out.constData(), std::size_t(out.size()));
  return true;
}

}  // namespace

SInt32 EncodeImage(const BitMap* bits, const Rect* area, imagekind kind, SInt16 option, std::string* bytes) {
  bytes->clear();
  if (bits == nullptr || area == nullptr) return kExportFailed;
  const QImage whole = PixMapToQImage(bits);
  const Rect& b = bits->bounds;
  // The area is in the bitmap's coordinates while the image starts at 0, so the bounds' origin is
  // subtracted: with bounds.left 10, an area from 15 to 40 becomes x 5, width 25. Parts outside
  // the image are cut off.
  const QRect wanted = QRect(area->left - b.left, area->top - b.top, area->right - area->left,
                             area->bottom - area->top).intersected(whole.rect());
  if (whole.isNull() || wanted.isEmpty()) return kExportFailed;
  const QImage image = whole.copy(wanted);
  bool written = false;
  switch (kind) {
    // Scales the option from 0..1024 to Qt's 0..100, rounding down: 512 gives 50, 1024 gives 100.
    case imagekind::jpeg: written = writewithqt(image, "jpeg", int(option) * 100 / 1024, bytes); break;
    case imagekind::bmp: written = writewithqt(image, "bmp", -1, bytes); break;
    case imagekind::png: written = WritePNG(torgb(image), option != 0, bytes); break;
    case imagekind::gif: written = WriteGIF(torgb(image), bytes); break;
    case imagekind::tiff: written = WriteTIFF(torgb(image), option != 0, bytes); break;
    case imagekind::photoshop: written = WritePhotoshop(torgb(image), bytes); break;
    case imagekind::targa: written = WriteTarga(torgb(image), bytes); break;
    case imagekind::qtif: written = WriteQuickTimeImage(torgb(image), bytes); break;
  }
  // A writer may fail after appending part of its output, as the GIF writer can, so a failure
  // always leaves the string empty.
  if (!written) bytes->clear();
  return written ? 0 : kExportFailed;
}
