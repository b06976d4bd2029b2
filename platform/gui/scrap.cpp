// The current scrap over QClipboard and QMimeData.
#include "platform/gui/scrap.h"

#include "platform/core/asciitext.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/qimageconvert.h"
#include "platform/gui/imagefiles.h"

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QString>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr char kMimePrefix[] = "application/x-kestravox-";
constexpr OSType kTextFlavor = fourcc("TEXT"), kUnicodeFlavor = fourcc("utxt"), kPictFlavor = fourcc("PICT"),
                 kRtfFlavor = fourcc("RTF "), kTiffFlavor = fourcc("TIFF"), kHtmlFlavor = fourcc("HTML");
// What another program's clipboard may hand us, in bytes of data and of decoded pixels.
constexpr qint64 kForeignLimit = 50000000;

struct OpaqueScrapRefBody {};
OpaqueScrapRefBody currentScrap;
ScrapRef currentScrapRef() { return reinterpret_cast<ScrapRef>(&currentScrap); }

QClipboard* clipboard() { return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr; }

bool isCodeByte(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

QString mimeOf(OSType type) { return QString::fromLatin1(ScrapFlavorMimeType(type).c_str()); }

// The flavor a MIME type of ours names; none for other types or codes that are not 4 bytes.
std::optional<OSType> flavorOfMimeType(const QString& mime) {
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

// The form other programs read of one of our flavors, or none.
std::optional<QString> standardTypeOf(OSType type) {
  switch (type) {
    case kTextFlavor: return QStringLiteral("text/plain");
    case kPictFlavor: return QStringLiteral("image/png");
    case kRtfFlavor: return QStringLiteral("text/rtf");
    case kTiffFlavor: return QStringLiteral("image/tiff");
    default: return {};
  }
}

// What this process put since the last clear: every flavor as its own type, the standard forms
// rendered only when another program asks.
class ScrapMimeData final : public QMimeData {
 public:
  explicit ScrapMimeData(std::vector<std::pair<OSType, QByteArray>> flavors) : flavors_(std::move(flavors)) {}

  QStringList formats() const override {
    QStringList out;
    for (const auto& [type, bytes] : flavors_) {
      out << mimeOf(type);
      if (const auto standard = standardTypeOf(type)) out << *standard;
    }
    return out;
  }
  bool hasFormat(const QString& mime) const override { return formats().contains(mime); }

 protected:
  QVariant retrieveData(const QString& mime, QMetaType) const override {
    for (const auto& [type, bytes] : flavors_) {
      if (mime == mimeOf(type)) return bytes;
      if (standardTypeOf(type) != mime) continue;
      if (type == kTextFlavor) return plainTextOf(bytes);
      if (type == kPictFlavor) return pngOf(imageOfPicture(bytes));
      return bytes;
    }
    return {};
  }

 private:
  std::vector<std::pair<OSType, QByteArray>> flavors_;
};

std::vector<std::pair<OSType, QByteArray>>& putFlavors() {
  static std::vector<std::pair<OSType, QByteArray>> flavors;
  return flavors;
}

const QMimeData* clipboardData() {
  QClipboard* board = clipboard();
  return board ? board->mimeData(QClipboard::Clipboard) : nullptr;
}

bool isOurs(const QMimeData* data) { return dynamic_cast<const ScrapMimeData*>(data) != nullptr; }

UInt32 generation = 1;

// The generation moves when the clipboard changes to what we did not put.
void watchClipboard() {
  static bool watching = false;
  QClipboard* board = clipboard();
  if (watching || !board) return;
  watching = true;
  QObject::connect(board, &QClipboard::dataChanged, [] {
    if (!isOurs(clipboardData())) ++generation;
  });
}

std::vector<OSType> ourTypes(const QMimeData& data) {
  std::vector<OSType> types;
  for (const QString& f : data.formats())
    if (const auto type = flavorOfMimeType(f)) types.push_back(*type);
  return types;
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

// Another program's flavors in offer order, each as the MIME type it comes from.
std::vector<std::pair<OSType, QString>> foreignTypes(const QMimeData& data) {
  std::vector<std::pair<OSType, QString>> types;
  if (data.hasFormat(QStringLiteral("text/plain"))) {
    types.emplace_back(kUnicodeFlavor, QStringLiteral("text/plain"));
    types.emplace_back(kTextFlavor, QStringLiteral("text/plain"));
  }
  if (data.hasFormat(QStringLiteral("text/rtf"))) types.emplace_back(kRtfFlavor, QStringLiteral("text/rtf"));
  if (data.hasFormat(QStringLiteral("text/html"))) types.emplace_back(kHtmlFlavor, QStringLiteral("text/html"));
  if (const auto image = readableImageType(data)) types.emplace_back(kPictFlavor, *image);
  if (data.hasFormat(QStringLiteral("image/tiff"))) types.emplace_back(kTiffFlavor, QStringLiteral("image/tiff"));
  return types;
}

// The bytes of another program's flavor, converted once per generation: none when it cannot be
// had safely.
std::optional<QByteArray> foreignData(const QMimeData& data, OSType type, const QString& mime) {
  static UInt32 cachedGeneration = 0;
  static std::map<OSType, std::optional<QByteArray>> cache;
  if (cachedGeneration != generation) {
    cache.clear();
    cachedGeneration = generation;
  }
  if (const auto it = cache.find(type); it != cache.end()) return it->second;
  std::optional<QByteArray> out;
  const QByteArray raw = data.data(mime);
  if (raw.size() <= kForeignLimit) {
    switch (type) {
      case kUnicodeFlavor: out = unicodeOf(data.text()); break;
      case kTextFlavor: out = macRomanOf(data.text()); break;
      case kPictFlavor: out = pictureOfForeignImage(raw); break;
      default: out = raw; break;
    }
  }
  cache[type] = out;
  return out;
}

// The flavor types on the clipboard in its order.
std::vector<OSType> flavorTypes(const QMimeData& data) {
  std::vector<OSType> types = ourTypes(data);
  if (!types.empty()) return types;
  for (const auto& [type, mime] : foreignTypes(data))
    if (foreignData(data, type, mime)) types.push_back(type);
  return types;
}

// The bytes of a flavor on the clipboard, if there.
std::optional<QByteArray> flavorData(ScrapFlavorType type) {
  watchClipboard();
  const QMimeData* data = clipboardData();
  if (!data) return {};
  const std::vector<OSType> ours = ourTypes(*data);
  if (!ours.empty()) {
    if (std::find(ours.begin(), ours.end(), type) == ours.end()) return {};
    return data->data(mimeOf(type));
  }
  for (const auto& [foreign, mime] : foreignTypes(*data))
    if (foreign == type) return foreignData(*data, type, mime);
  return {};
}

}  // namespace

std::string ScrapFlavorMimeType(ScrapFlavorType flavorType) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string mime = kMimePrefix;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const auto c = static_cast<unsigned char>(flavorType >> shift);
    if (isCodeByte(c)) {
      mime += char(c);
    } else {
      mime += '%';
      mime += hex[c >> 4];
      mime += hex[c & 0xF];
    }
  }
  return mime;
}

OSStatus GetCurrentScrap(ScrapRef* scrap) {
  if (!scrap) return paramErr;
  *scrap = nullptr;
  if (!clipboard()) return noScrapErr;
  watchClipboard();
  *scrap = currentScrapRef();
  return noErr;
}

OSStatus ClearCurrentScrap() {
  QClipboard* board = clipboard();
  if (!board) return noScrapErr;
  watchClipboard();
  putFlavors().clear();
  board->clear(QClipboard::Clipboard);
  ++generation;
  return noErr;
}

OSStatus PutScrapFlavor(ScrapRef scrap, ScrapFlavorType flavorType, ScrapFlavorFlags, Size flavorSize,
                        const void* flavorData) {
  if (scrap != currentScrapRef() || flavorSize < 0 || (flavorSize > 0 && !flavorData)) return paramErr;
  QClipboard* board = clipboard();
  if (!board) return noScrapErr;
  watchClipboard();
  const QByteArray bytes(static_cast<const char*>(flavorData), qsizetype(flavorSize));
  auto& flavors = putFlavors();
  auto it = std::find_if(flavors.begin(), flavors.end(), [&](const auto& f) { return f.first == flavorType; });
  if (it != flavors.end()) it->second = bytes;
  else flavors.emplace_back(flavorType, bytes);
  board->setMimeData(new ScrapMimeData(flavors), QClipboard::Clipboard);  // the clipboard takes it
  return noErr;
}

OSStatus GetScrapFlavorFlags(ScrapRef scrap, ScrapFlavorType flavorType, ScrapFlavorFlags* flavorFlags) {
  if (scrap != currentScrapRef() || !flavorFlags) return paramErr;
  if (!clipboard()) return noScrapErr;
  if (!flavorData(flavorType)) return noTypeErr;
  *flavorFlags = 0;
  return noErr;
}

OSStatus GetScrapFlavorSize(ScrapRef scrap, ScrapFlavorType flavorType, Size* flavorSize) {
  if (scrap != currentScrapRef() || !flavorSize) return paramErr;
  if (!clipboard()) return noScrapErr;
  const std::optional<QByteArray> bytes = flavorData(flavorType);
  if (!bytes) return noTypeErr;
  *flavorSize = Size(bytes->size());
  return noErr;
}

OSStatus GetScrapFlavorData(ScrapRef scrap, ScrapFlavorType flavorType, Size* byteCount, void* destination) {
  if (scrap != currentScrapRef() || !byteCount || *byteCount < 0 || (*byteCount > 0 && !destination))
    return paramErr;
  if (!clipboard()) return noScrapErr;
  const std::optional<QByteArray> bytes = flavorData(flavorType);
  if (!bytes) return noTypeErr;
  const Size n = std::min<Size>(*byteCount, Size(bytes->size()));
  if (n > 0) std::memcpy(destination, bytes->constData(), std::size_t(n));
  *byteCount = n;
  return noErr;
}

OSStatus GetScrapFlavorCount(ScrapRef scrap, UInt32* infoCount) {
  if (scrap != currentScrapRef() || !infoCount) return paramErr;
  if (!clipboard()) return noScrapErr;
  watchClipboard();
  const QMimeData* data = clipboardData();
  *infoCount = data ? UInt32(flavorTypes(*data).size()) : 0;
  return noErr;
}

OSStatus GetScrapFlavorTypes(ScrapRef scrap, UInt32* infoCount, ScrapFlavorType* types) {
  if (scrap != currentScrapRef() || !infoCount || (*infoCount > 0 && !types)) return paramErr;
  if (!clipboard()) return noScrapErr;
  watchClipboard();
  const QMimeData* data = clipboardData();
  const std::vector<OSType> all = data ? flavorTypes(*data) : std::vector<OSType>{};
  const UInt32 n = std::min<UInt32>(*infoCount, UInt32(all.size()));
  std::copy_n(all.begin(), n, types);
  *infoCount = n;
  return noErr;
}

UInt32 GetScrapGeneration() {
  watchClipboard();
  return generation;
}
