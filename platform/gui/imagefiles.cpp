// Images as pictures through QImageReader.
#include "platform/gui/imagefiles.h"

#include "platform/core/memory.h"
#include "platform/core/draw/pictwriter.h"
#include "platform/core/draw/region.h"
#include "platform/gui/draw/qimageconvert.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QString>

#include <algorithm>
#include <fstream>
#include <vector>

namespace {

enum : SInt32 { kNoMemory = 37, kNoImporter = 182, kNoFile = 183, kNotValid = 190 };
// The row byte count shares its field with flag bits, so the mask bounds it. At 4 bytes a pixel,
// rounded down, that leaves 4095 columns.
constexpr int kMaxStripWidth = kRowBytesMask / 4;

// Copies the finished picture bytes into a new handle. The caller's picture is set only on
// success, so after a failure it keeps the null that the import functions put there.
SInt32 toHandle(const std::string& bytes, PicHandle* picture) {
  Handle h = nullptr;
  if (PtrToHand(bytes.data(), &h, Size(bytes.size())) != noErr) return kNoMemory;
  *picture = reinterpret_cast<PicHandle>(h);
  return 0;
}

// The check, when there is one, of the pixels the reader's image takes as stored.
SInt32 askmemory(QImageReader& reader, ImageMemoryCheck check) {
  if (!check) return 0;
  const QSize size = reader.size();
  if (!size.isValid()) return 0;  // the reader learns it only by reading
  // An unknown stored format is counted as 32 bits a pixel.
  const int bits = reader.imageFormat() == QImage::Format_Invalid
                       ? 32
                       : int(QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel());
  // The product is taken in 64 bits because large dimensions would overflow 32. An image of 1000 x
  // 500 at 32 bits asks for 2,000,000 bytes.
  return check(SInt64(size.width()) * SInt64(size.height()) * SInt64(bits) / 8);
}

// Shared by all the imports: the reader is probed, the memory check asked, and only then are the
// pixels decoded, so a refusal comes before the large allocation. The decoded image is then
// written as a picture, strip by strip, and handed over as a handle.
SInt32 pictureOfImage(QImageReader& reader, PicHandle* picture, ImageMemoryCheck check = nullptr) {
  if (!reader.canRead()) return reader.error() == QImageReader::UnsupportedFormatError ? kNoImporter : kNotValid;
  if (const SInt32 refused = askmemory(reader, check)) return refused;
  QImage image = reader.read();
  if (image.isNull()) return reader.error() == QImageReader::UnsupportedFormatError ? kNoImporter : kNotValid;
  // Picture coordinates are signed 16-bit, so a larger side could not be expressed in the bounds.
  if (image.width() > 32767 || image.height() > 32767) return kNotValid;
  const bool alpha = image.hasAlphaChannel();
  // Either format has 4 bytes a pixel, which the row copy below relies on when it reads the lines
  // as UInt32.
  image = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) return kNoMemory;
  const Rect bounds{0, 0, SInt16(image.height()), SInt16(image.width())};
  std::string bytes;
  BeginPictureBytes(bounds, &bytes);
  // ARGB32 words are the layer's own 32-bit layout, alpha on top. A pixel map row holds at most
  // kMaxStripWidth pixels, so wider images go as strips side by side.
  const int height = image.height();
  std::vector<UInt32> strip;
  // An image 5000 wide gives two strips: 4095 columns at left 0, then 905 at left 4095.
  for (int left = 0; left < image.width(); left += kMaxStripWidth) {
    const int width = std::min(kMaxStripWidth, image.width() - left);
    strip.resize(std::size_t(width) * std::size_t(height));
    // Rows are packed without gaps, to agree with the rowBytes of width * 4 set below.
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const UInt32*>(image.constScanLine(y)) + left;
      std::copy(row, row + width, strip.begin() + std::ptrdiff_t(y) * width);
    }
    PixMap map{};
    map.baseAddr = reinterpret_cast<Ptr>(strip.data());
    // The flag in the high bits marks the record as a pixel map and not a 1-bit bitmap.
    map.rowBytes = SInt16(width * 4 | kPixMapFlag);
    map.bounds = Rect{0, 0, SInt16(height), SInt16(width)};
    map.pixelType = 16, map.pixelSize = 32, map.cmpCount = SInt16(alpha ? 4 : 3), map.cmpSize = 8;
    // The strip's own bounds start at 0; only this rectangle shifts it to its columns in the
    // picture.
    const Rect dst{0, SInt16(left), SInt16(height), SInt16(left + width)};
    AppendPictBits(&map, map.bounds, dst, srcCopy, nullptr, alpha, &bytes);
  }
  EndPictureBytes(&bytes);
  return toHandle(bytes, picture);
}

// Qt's name of the format of an image type; empty: known by the data.
QByteArray formatOfType(OSType type) {
  switch (type) {
    case fourcc("JPEG"): return "jpeg";
    case fourcc("PNGf"): return "png";
    case fourcc("GIFf"): return "gif";
    case fourcc("TIFF"): return "tiff";
    case fourcc("BMPf"): return "bmp";
    case fourcc("TPIC"): return "tga";
    case fourcc("8BIM"): return "psd";
    default: return {};
  }
}

}  // namespace

SInt32 ImportImageFile(const std::string& posixPath, PicHandle* picture, ImageMemoryCheck check) {
  if (!picture) return kNoFile;
  *picture = nullptr;
  // Opening the file first lets a missing or unreadable one answer 183, apart from the codes for
  // bad image data.
  if (!std::ifstream(posixPath, std::ios::binary)) return kNoFile;
  QImageReader reader(QString::fromStdString(posixPath));
  if (!reader.device()) return kNoFile;
  return pictureOfImage(reader, picture, check);
}

// Only what follows the last period counts, in any case: "photo.PNG" looks up "png". A name
// without a period, or ending in one, is not known.
Boolean ImageFormatKnownForName(const std::string& name) {
  const QString file = QString::fromStdString(name);
  const qsizetype dot = file.lastIndexOf(QChar('.'));
  if (dot < 0 || dot + 1 >= file.size()) return 0;
  return QImageReader::supportedImageFormats().contains(file.mid(dot + 1).toLower().toLatin1());
}

std::vector<std::string> ImageReaderExtensions() {
  std::vector<std::string> extensions{"pict", "pct"};
  for (const QByteArray& format : QImageReader::supportedImageFormats()) extensions.push_back(format.toLower().toStdString());
  return extensions;
}

SInt32 ImportImageData(const void* data, Size size, PicHandle* picture, OSType typeHint, ImageMemoryCheck check) {
  if (!picture) return kNoImporter;
  *picture = nullptr;
  if (!data || size <= 0) return kNoImporter;
  // The buffer refers to this array and the reader to the buffer, so both must outlive the reader.
  QByteArray bytes(static_cast<const char*>(data), qsizetype(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  // The type's format is tried first; bytes it cannot read go by what they say they are.
  const QByteArray format = formatOfType(typeHint);
  QImageReader hinted(&buffer, format);
  // With no hinted format this reader already goes by content, so there is no second attempt to
  // make.
  if (format.isEmpty() || hinted.canRead()) return pictureOfImage(hinted, picture, check);
  // Probing may have moved the position, and the second reader has to start at the first byte.
  buffer.seek(0);
  QImageReader bycontent(&buffer);
  return pictureOfImage(bycontent, picture, check);
}

SInt32 ImportImageDataAs(const void* data, Size size, const char* format, PicHandle* picture) {
  if (!picture) return kNoImporter;
  *picture = nullptr;
  // Tested before the data, so a format without a reader answers 182 even when the data is empty.
  if (!QImageReader::supportedImageFormats().contains(QByteArray(format))) return kNoImporter;
  if (!data || size <= 0) return kNotValid;
  QByteArray bytes(static_cast<const char*>(data), qsizetype(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  reader.setDecideFormatFromContent(false);
  const SInt32 r = pictureOfImage(reader, picture);
  // The format is known to have a reader, so an unsupported answer here means the bytes are not in
  // that format: 182 becomes 190.
  return r == kNoImporter ? kNotValid : r;
}

// Encodes into a local buffer first; the caller's string is replaced only on success and otherwise
// keeps its contents.
SInt32 ExportPictureData(PicHandle picture, const char* format, std::string* bytes) {
  if (!QImageWriter::supportedImageFormats().contains(QByteArray(format))) return kNoImporter;
  const QImage image = PictureToQImage(picture);
  if (image.isNull()) return kNotValid;
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(image)) return kNotValid;
  bytes->assign(out.constData(), std::size_t(out.size()));
  return 0;
}

// Asks the reader for the dimensions without decoding the pixels. The bounds are emptied first and
// stay so on every failure.
SInt32 getimagebounds(Handle data, OSType imageType, Rect* bounds) {
  *bounds = Rect{};
  if (!data || GetHandleSize(data) <= 0) return kNotValid;
  QByteArray bytes(*data, qsizetype(GetHandleSize(data)));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, formatOfType(imageType));
  const QSize size = reader.size();
  // Without a size, data the reader recognises is invalid (190), and data it does not recognise
  // has no reader (182).
  if (!size.isValid()) return reader.canRead() ? kNotValid : kNoImporter;
  if (size.width() > 32767 || size.height() > 32767) return kNotValid;
  *bounds = Rect{0, 0, SInt16(size.height()), SInt16(size.width())};
  return 0;
}

// Imports the data as a temporary picture, draws it and disposes of it. A type with a format of
// its own must match the data, with no fallback to the content; other types go by content.
SInt32 drawimagedata(Handle data, OSType imageType, const Rect* destination, RgnHandle clip) {
  if (!data || GetHandleSize(data) <= 0) return kNotValid;
  const QByteArray format = formatOfType(imageType);
  PicHandle picture = nullptr;
  // The import copies the bytes before it allocates the picture handle, so the data's block may
  // move after that.
  const SInt32 imported = format.isEmpty() ? ImportImageData(*data, GetHandleSize(data), &picture)
                                           : ImportImageDataAs(*data, GetHandleSize(data), format.constData(), &picture);
  if (imported != 0) return imported;
  // Without a region the port's clip is left alone. With one, drawing is limited to its
  // intersection with the current clip, so the region can narrow the clip but not widen it.
  RgnHandle saved = clip ? NewRgn() : nullptr;
  if (saved) {
    GetClip(saved);
    RgnHandle narrowed = NewRgn();
    SectRgn(saved, clip, narrowed);
    SetClip(narrowed);
    DisposeRgn(narrowed);
  }
  DrawPicture(picture, destination);
  if (saved) {
    // Puts the port's clip back as the caller had it.
    SetClip(saved);
    DisposeRgn(saved);
  }
  KillPicture(picture);
  return 0;
}
