// Flavors as MIME types, shared by the clipboard and drags.
#include "platform/gui/mimeflavors.h"

#include "platform/core/asciitext.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/qimageconvert.h"
#include "platform/gui/imagefiles.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QMimeData>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr char kMimePrefix[] = "application/x-kestravox-";
constexpr OSType kTextFlavor = fourcc("TEXT"), kUnicodeFlavor = fourcc("utxt"), kPictFlavor = fourcc("PICT"),
                 kRtfFlavor = fourcc("RTF "), kTiffFlavor = fourcc("TIFF"), kHtmlFlavor = fourcc("HTML");
// What another program may hand us, in bytes of data and of decoded pixels.
constexpr qint64 kForeignLimit = 50000000;

bool isCodeByte(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Mac Roman with returns as UTF-8 with line feeds.
QByteArray plainTextOf(const QByteArray& macRoman) {
  std::string utf8 = MacRomanToUTF8(std::string_view(macRoman.constData(), std::size_t(macRoman.size())));
  std::replace(utf8.begin(), utf8.end(), '\r', '\n');
  return QByteArray(utf8.data(), qsizetype(utf8.size()));
}

// Line feeds and CR LF pairs as returns.
QString withReturns(const QString& text) {
  QString out = text;
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  out.replace(QChar(u'\n'), QChar(u'\r'));
  return out;
}

// Another program's text as big-endian UTF-16 with returns ending lines.
QByteArray unicodeOf(const QString& text) {
  const QString lines = withReturns(text);
  QByteArray out;
  out.reserve(lines.size() * 2);
  for (const QChar c : lines) {
    out.append(char(c.unicode() >> 8));
    out.append(char(c.unicode() & 0xFF));
  }
  return out;
}

QByteArray macRomanOf(const QString& text) {
  const std::string bytes = UTF8ToMacRomanLossy(withReturns(text).toStdString());
  return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// The picture played into a 32-bit image over its frame; null when it cannot be drawn.
QImage imageOfPicture(const QByteArray& bytes) {
  Handle h = nullptr;
  if (PtrToHand(bytes.constData(), &h, Size(bytes.size())) != noErr) return QImage();
  QImage image = PictureToQImage(reinterpret_cast<PicHandle>(h));
  DisposeHandle(h);
  return image;
}

QByteArray pngOf(const QImage& image) {
  QByteArray out;
  if (image.isNull()) return out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return out;
}

// Another program's first image type that Qt reads, if any.
std::optional<QString> readableImageType(const QMimeData& data) {
  const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
  for (const QString& f : data.formats())
    if (f.startsWith(QStringLiteral("image/")) && readable.contains(f.toLatin1())) return f;
  return {};
}

// Another program's image as a picture, when it is small enough and decodes.
std::optional<QByteArray> pictureOfForeignImage(const QByteArray& bytes) {
  if (bytes.isEmpty() || bytes.size() > kForeignLimit) return {};
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  const QSize size = QImageReader(&buffer).size();
  if (!size.isValid() || qint64(size.width()) * size.height() * 4 > kForeignLimit) return {};
  PicHandle picture = nullptr;
  if (ImportImageData(bytes.constData(), Size(bytes.size()), &picture) != 0 || !picture) return {};
  QByteArray out(*reinterpret_cast<Handle>(picture), qsizetype(GetHandleSize(reinterpret_cast<Handle>(picture))));
  KillPicture(picture);
  return out;
}

}  // namespace

QString FlavorMimeType(OSType type) {
  static constexpr char hex[] = "0123456789ABCDEF";
  QString mime = QString::fromLatin1(kMimePrefix);
  for (int shift = 24; shift >= 0; shift -= 8) {
    const auto c = static_cast<unsigned char>(type >> shift);
    if (isCodeByte(c)) {
      mime += QChar(c);
    } else {
      mime += QChar('%');
      mime += QChar(hex[c >> 4]);
      mime += QChar(hex[c & 0xF]);
    }
  }
  return mime;
}

std::optional<OSType> FlavorOfMimeType(const QString& mime) {
  const QByteArray name = mime.toLatin1();
  const std::size_t prefix = sizeof kMimePrefix - 1;
  if (std::size_t(name.size()) <= prefix || std::memcmp(name.constData(), kMimePrefix, prefix) != 0) return {};
  OSType code = 0;
  int bytes = 0;
  for (qsizetype i = qsizetype(prefix); i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c == '%') {
      if (i + 2 >= name.size()) return {};
      const int high = HexDigitValue(name[i + 1]), low = HexDigitValue(name[i + 2]);
      if (high < 0 || low < 0) return {};
      c = static_cast<unsigned char>(high * 16 + low);
      i += 2;
    } else if (!isCodeByte(c)) {
      return {};
    }
    if (++bytes > 4) return {};
    code = (code << 8) | c;
  }
  if (bytes != 4) return {};
  return code;
}

std::optional<QString> StandardMimeTypeOf(OSType type) {
  switch (type) {
    case kTextFlavor: return QStringLiteral("text/plain");
    case kPictFlavor: return QStringLiteral("image/png");
    case kRtfFlavor: return QStringLiteral("text/rtf");
    case kTiffFlavor: return QStringLiteral("image/tiff");
    default: return {};
  }
}

QByteArray StandardFormOf(OSType type, const QByteArray& bytes) {
  if (type == kTextFlavor) return plainTextOf(bytes);
  if (type == kPictFlavor) return pngOf(imageOfPicture(bytes));
  return bytes;
}

QStringList OfferedMimeTypes(const std::vector<OSType>& types) {
  QStringList out;
  for (const OSType type : types) {
    out << FlavorMimeType(type);
    if (const auto standard = StandardMimeTypeOf(type)) out << *standard;
  }
  return out;
}

std::vector<OSType> OwnFlavorTypes(const QMimeData& data) {
  std::vector<OSType> types;
  for (const QString& f : data.formats())
    if (const auto type = FlavorOfMimeType(f)) types.push_back(*type);
  return types;
}

std::vector<std::pair<OSType, QString>> ForeignFlavorTypes(const QMimeData& data) {
  std::vector<std::pair<OSType, QString>> types;
  if (data.hasFormat(QStringLiteral("text/plain"))) {
    types.emplace_back(kUnicodeFlavor, QStringLiteral("text/plain"));
    types.emplace_back(kTextFlavor, QStringLiteral("text/plain"));
  }
  // Programs name RTF either way; the first offered is taken.
  for (const QString& rtf : {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")}) {
    if (!data.hasFormat(rtf)) continue;
    types.emplace_back(kRtfFlavor, rtf);
    break;
  }
  if (data.hasFormat(QStringLiteral("text/html"))) types.emplace_back(kHtmlFlavor, QStringLiteral("text/html"));
  if (const auto image = readableImageType(data)) types.emplace_back(kPictFlavor, *image);
  if (data.hasFormat(QStringLiteral("image/tiff"))) types.emplace_back(kTiffFlavor, QStringLiteral("image/tiff"));
  return types;
}

std::optional<QByteArray> ForeignFlavorData(const QMimeData& data, OSType type, const QString& mime) {
  const QByteArray raw = data.data(mime);
  if (raw.size() > kForeignLimit) return {};
  switch (type) {
    case kUnicodeFlavor: return unicodeOf(data.text());
    case kTextFlavor: return macRomanOf(data.text());
    case kPictFlavor: return pictureOfForeignImage(raw);
    default: return raw;
  }
}

QByteArray OwnFlavorDataFromElsewhere(OSType type, const QByteArray& bytes) {
  if (type != kTextFlavor) return bytes;
  QByteArray lines = bytes;
  return lines.replace("\r\n", "\r").replace('\n', '\r');
}
