// The current scrap over QClipboard and QMimeData.
#include "platform/gui/scrap.h"

#include "platform/core/asciitext.h"
#include "platform/core/macroman.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr char kMimePrefix[] = "application/x-kestravox-";
constexpr OSType kTextFlavor = fourcc("TEXT"), kUnicodeFlavor = fourcc("utxt");

struct OpaqueScrapRefBody {};
OpaqueScrapRefBody currentScrap;
ScrapRef currentScrapRef() { return reinterpret_cast<ScrapRef>(&currentScrap); }

// What this process put since the last clear, in put order: the clipboard gets all of it anew
// at every put, because a clipboard's data cannot grow once set.
std::vector<std::pair<QString, QByteArray>>& putFlavors() {
  static std::vector<std::pair<QString, QByteArray>> flavors;
  return flavors;
}

QClipboard* clipboard() { return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr; }

bool isCodeByte(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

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

bool hasOurFlavors(const QMimeData& data) {
  const QStringList formats = data.formats();
  return std::any_of(formats.begin(), formats.end(), [](const QString& f) { return flavorOfMimeType(f).has_value(); });
}

// Mac Roman with returns as UTF-8 with line feeds.
QByteArray plainTextOf(const QByteArray& macRoman) {
  std::string utf8 = MacRomanToUTF8(std::string_view(macRoman.constData(), std::size_t(macRoman.size())));
  std::replace(utf8.begin(), utf8.end(), '\r', '\n');
  return QByteArray(utf8.data(), qsizetype(utf8.size()));
}

// Another program's text as big-endian UTF-16 with returns ending lines.
QByteArray unicodeOf(const QString& text) {
  QByteArray out;
  out.reserve(text.size() * 2);
  for (qsizetype i = 0; i < text.size(); ++i) {
    char16_t unit = text[i].unicode();
    if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    if (unit == u'\n') unit = u'\r';
    out.append(char(unit >> 8));
    out.append(char(unit & 0xFF));
  }
  return out;
}

const QMimeData* clipboardData() {
  QClipboard* board = clipboard();
  return board ? board->mimeData(QClipboard::Clipboard) : nullptr;
}

// Where a flavor comes from: one of our MIME types, another program's text as `utxt`, or nowhere.
enum class flavorsource { none, ours, othertext };

flavorsource sourceOf(const QMimeData& data, ScrapFlavorType type) {
  if (hasOurFlavors(data))
    return data.hasFormat(QString::fromLatin1(ScrapFlavorMimeType(type).c_str())) ? flavorsource::ours
                                                                                   : flavorsource::none;
  return type == kUnicodeFlavor && data.hasText() ? flavorsource::othertext : flavorsource::none;
}

// The bytes of a flavor on the clipboard, if there.
std::optional<QByteArray> flavorData(ScrapFlavorType type) {
  const QMimeData* data = clipboardData();
  if (!data) return {};
  switch (sourceOf(*data, type)) {
    case flavorsource::ours: return data->data(QString::fromLatin1(ScrapFlavorMimeType(type).c_str()));
    case flavorsource::othertext: return unicodeOf(data->text());
    case flavorsource::none: break;
  }
  return {};
}

// Whether a flavor is there, without fetching its bytes.
bool hasFlavor(ScrapFlavorType type) {
  const QMimeData* data = clipboardData();
  return data && sourceOf(*data, type) != flavorsource::none;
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
  *scrap = currentScrapRef();
  return noErr;
}

OSStatus ClearCurrentScrap() {
  QClipboard* board = clipboard();
  if (!board) return noScrapErr;
  putFlavors().clear();
  board->clear(QClipboard::Clipboard);
  return noErr;
}

OSStatus PutScrapFlavor(ScrapRef scrap, ScrapFlavorType flavorType, ScrapFlavorFlags, Size flavorSize,
                        const void* flavorData) {
  if (scrap != currentScrapRef() || flavorSize < 0 || (flavorSize > 0 && !flavorData)) return paramErr;
  QClipboard* board = clipboard();
  if (!board) return noScrapErr;
  const QByteArray bytes(static_cast<const char*>(flavorData), qsizetype(flavorSize));
  auto& flavors = putFlavors();
  auto put = [&flavors](const QString& mime, const QByteArray& value) {
    auto it = std::find_if(flavors.begin(), flavors.end(), [&](const auto& f) { return f.first == mime; });
    if (it != flavors.end()) it->second = value;
    else flavors.emplace_back(mime, value);
  };
  put(QString::fromLatin1(ScrapFlavorMimeType(flavorType).c_str()), bytes);
  if (flavorType == kTextFlavor) put(QStringLiteral("text/plain"), plainTextOf(bytes));
  auto* data = new QMimeData;  // the clipboard takes it
  for (const auto& [mime, value] : flavors) data->setData(mime, value);
  board->setMimeData(data, QClipboard::Clipboard);
  return noErr;
}

OSStatus GetScrapFlavorFlags(ScrapRef scrap, ScrapFlavorType flavorType, ScrapFlavorFlags* flavorFlags) {
  if (scrap != currentScrapRef() || !flavorFlags) return paramErr;
  if (!clipboard()) return noScrapErr;
  if (!hasFlavor(flavorType)) return noTypeErr;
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
