// The current scrap over QClipboard and QMimeData.
#include "platform/gui/scrap.h"

#include "platform/gui/mimeflavors.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Keeps one typed scrap on the system clipboard and reads back either our own flavors or ones
// derived from another program's data. Puts collect in a process-wide list, and each put publishes
// the whole list as a new ScrapMimeData. Reads look for our own flavor types first and fall back
// to foreign ones, whose conversions are cached until the generation moves. The entry points that
// read or change the clipboard first make sure it is being watched, since the cache relies on that
// signal.
struct OpaqueScrapRefBody {};
OpaqueScrapRefBody currentScrap;
// The object's address serves purely as a handle: the calls below compare it, so a null or
// unrelated scrap gets paramErr.
ScrapRef currentScrapRef() { return reinterpret_cast<ScrapRef>(&currentScrap); }

QClipboard* clipboard() { return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr; }

// What this process put since the last clear: every flavor as its own type, the standard forms
// rendered only when another program asks.
class ScrapMimeData final : public QMimeData {
 public:
  explicit ScrapMimeData(std::vector<std::pair<OSType, QByteArray>> flavors) : flavors_(std::move(flavors)) {}

  QStringList formats() const override {
    std::vector<OSType> types;
    for (const auto& [type, bytes] : flavors_) types.push_back(type);
    return OfferedMimeTypes(types);
  }
  bool hasFormat(const QString& mime) const override { return formats().contains(mime); }

 protected:
  // Our own type returns the bytes as put; a standard type is rendered here, on request. Where two
  // flavors share a standard form, the one put first supplies it.
  QVariant retrieveData(const QString& mime, QMetaType) const override {
    for (const auto& [type, bytes] : flavors_) {
      if (mime == FlavorMimeType(type)) return bytes;
      if (StandardMimeTypeOf(type) == mime) return StandardFormOf(type, bytes);
    }
    return {};
  }

 private:
  // A copy of the list, so later puts do not alter an object already on the clipboard.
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

// Starts above foreignData's cachedGeneration of 0, so the first lookup finds the cache out of
// date.
UInt32 generation = 1;

// The generation moves when the clipboard changes to what we did not put.
void watchClipboard() {
  static bool watching = false;
  QClipboard* board = clipboard();
  // Without a clipboard the flag stays false, so a later call can still connect once the
  // application exists.
  if (watching || !board) return;
  watching = true;
  QObject::connect(board, &QClipboard::dataChanged, [] {
    // Our own puts raise this signal too; the type test keeps them from moving the generation.
    if (!isOurs(clipboardData())) ++generation;
  });
}

constexpr OSType kTextFlavor = fourcc("TEXT"), kHtmlFlavor = fourcc("HTML");
const QString kHtmlMime = QStringLiteral("text/html");

ScrapHtmlText htmlText = nullptr;

// Another program's flavors; HTML without plain text also as `TEXT`, right after it. Drags leave
// that form out: a dropped page is the drop's to convert.
std::vector<std::pair<OSType, QString>> foreignTypes(const QMimeData& data) {
  std::vector<std::pair<OSType, QString>> types = ForeignFlavorTypes(data);
  const auto has = [&types](OSType type) {
    return std::find_if(types.begin(), types.end(), [type](const auto& t) { return t.first == type; });
  };
  const auto html = has(kHtmlFlavor);
  // The added entry pairs `TEXT` with the HTML MIME type, which is how foreignFlavorData
  // recognises it. Types HTML, X become HTML, TEXT, X; if `TEXT` is already there, nothing is
  // added.
  if (htmlText != nullptr && html != types.end() && has(kTextFlavor) == types.end())
    types.emplace(html + 1, kTextFlavor, kHtmlMime);
  return types;
}

std::optional<QByteArray> foreignFlavorData(const QMimeData& data, OSType type, const QString& mime) {
  if (type != kTextFlavor || mime != kHtmlMime) return ForeignFlavorData(data, type, mime);
  // The page's bytes within the limit of every foreign flavor.
  const std::optional<QByteArray> html = ForeignFlavorData(data, kHtmlFlavor, mime);
  std::string text;
  // An empty page or a failed conversion yields no value, so flavorTypes leaves the `TEXT` form
  // out.
  if (!html || html->isEmpty() || !htmlText(html->toStdString(), &text)) return {};
  return QByteArray(text.data(), qsizetype(text.size()));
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
  const std::optional<QByteArray> out = foreignFlavorData(data, type, mime);
  // Failures are stored as well, so a flavor that did not convert is not tried again until the
  // generation moves.
  cache[type] = out;
  return out;
}

// The flavor types on the clipboard in its order.
std::vector<OSType> flavorTypes(const QMimeData& data) {
  std::vector<OSType> types = OwnFlavorTypes(data);
  if (!types.empty()) return types;
  // Listing a foreign type requires converting it, so the count and the type list name only
  // flavors whose data can be had. The cache keeps the later read from converting again.
  for (const auto& [type, mime] : foreignTypes(data))
    if (foreignData(data, type, mime)) types.push_back(type);
  return types;
}

// The bytes of a flavor on the clipboard, if there.
std::optional<QByteArray> flavorData(ScrapFlavorType type) {
  // Must come before the cache is consulted: unwatched, a clipboard change would leave the
  // generation alone and old bytes would be returned.
  watchClipboard();
  const QMimeData* data = clipboardData();
  if (!data) return {};
  const std::vector<OSType> ours = OwnFlavorTypes(*data);
  if (!ours.empty()) {
    // When flavors of our own kind are present they alone count; a missing type is not sought
    // among the standard forms.
    if (std::find(ours.begin(), ours.end(), type) == ours.end()) return {};
    const QByteArray bytes = data->data(FlavorMimeType(type));
    // Our own object's bytes return unchanged, while the same types set by another process go
    // through OwnFlavorDataFromElsewhere.
    return isOurs(data) ? bytes : OwnFlavorDataFromElsewhere(type, bytes);
  }
  for (const auto& [foreign, mime] : foreignTypes(*data))
    if (foreign == type) return foreignData(*data, type, mime);
  return {};
}

}  // namespace

// Passing null turns the `TEXT` form of HTML off. Moving the generation also makes
// GetScrapGeneration report a change, though the clipboard itself is the same.
void SetScrapHtmlText(ScrapHtmlText convert) {
  htmlText = convert;
  ++generation;  // what was converted before goes
}

std::string ScrapFlavorMimeType(ScrapFlavorType flavorType) { return FlavorMimeType(flavorType).toStdString(); }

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
  // Without this the next put would publish the earlier flavors again beside the new one.
  putFlavors().clear();
  board->clear(QClipboard::Clipboard);
  ++generation;
  return noErr;
}

OSStatus PutScrapFlavor(ScrapRef scrap, ScrapFlavorType flavorType, ScrapFlavorFlags, Size flavorSize,
                        const void* flavorData) {
  // The negative size has to be refused here, because QByteArray takes a negative length to mean a
  // null-terminated string.
  if (scrap != currentScrapRef() || flavorSize < 0 || (flavorSize > 0 && !flavorData)) return paramErr;
  QClipboard* board = clipboard();
  if (!board) return noScrapErr;
  watchClipboard();
  const QByteArray bytes(static_cast<const char*>(flavorData), qsizetype(flavorSize));
  auto& flavors = putFlavors();
  auto it = std::find_if(flavors.begin(), flavors.end(), [&](const auto& f) { return f.first == flavorType; });
  // Replacing keeps the flavor's place: putting A, B, then A again leaves the order A, B with A's
  // new bytes.
  if (it != flavors.end()) it->second = bytes;
  else flavors.emplace_back(flavorType, bytes);
  board->setMimeData(new ScrapMimeData(flavors), QClipboard::Clipboard);  // the clipboard takes it
  return noErr;
}

// The flags given to PutScrapFlavor are not kept, so a flavor that is present reports 0. Presence
// is tested by fetching the data, which may run a conversion.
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
  // A short buffer is not an error: with room for 10 bytes and a flavor of 25, 10 are copied,
  // *byteCount becomes 10 and noErr is returned. Callers wanting everything ask GetScrapFlavorSize
  // first.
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
  // With room for 2 and 5 types present, the first 2 are written. A count of 0 may come with null
  // types, as nothing is then copied.
  const UInt32 n = std::min<UInt32>(*infoCount, UInt32(all.size()));
  std::copy_n(all.begin(), n, types);
  *infoCount = n;
  return noErr;
}

UInt32 GetScrapGeneration() {
  // Watching may begin here, so a caller that only polls the generation still sees later changes.
  watchClipboard();
  return generation;
}
