// Files made from file URLs.
#include "system/fileurls.h"

#include "platform/core/files/fsobjects.h"
#include "platform/core/files/hfspaths.h"
#include "platform/core/files/items.h"
#include "platform/core/asciitext.h"
#include "platform/core/appleevents/coercion.h"
#include "platform/core/macroman.h"
#include "platform/core/typecodes.h"

#include <filesystem>
#include <initializer_list>
#include <memory>

namespace {

struct URLRelease {
  void operator()(const FileURL* url) const { CFURLRelease(url); }
};
using URLHolder = std::unique_ptr<const FileURL, URLRelease>;

}  // namespace

OSErr FURLCreateFileWithCFURL(CFURLRef url, FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo,
                              FSRef* ref) {
  if (url == nullptr) return paramErr;
  URLHolder folderURL(CFURLCreateCopyDeletingLastPathComponent(url));
  auto name = CFURLCopyLastPathComponent(url);
  if (!folderURL || !name) return memFullErr;
  HFSUniStr255 unicode;
  if (!UnicodeNameFromPosix(SwapNameSeparators(*name), &unicode)) return bdNamErr;
  FSRef folder;
  if (!CFURLGetFSRef(folderURL.get(), &folder)) return fnfErr;
  FSRef made;
  OSErr err = FSCreateFileUnicode(&folder, unicode.length, unicode.unicode, whichInfo, catalogInfo, &made, nullptr);
  if (err == noErr && ref != nullptr) *ref = made;
  return err;
}

namespace {

constexpr char kFileScheme[] = "file://";

}  // namespace

std::string fileurlpath(std::string_view url) {
  std::string_view rest = url.substr(std::min(url.size(), sizeof kFileScheme - 1));
  if (rest.rfind("localhost/", 0) == 0) rest.remove_prefix(9);
  std::string path;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '%' && i + 2 < rest.size() && HexDigitValue(rest[i + 1]) >= 0 && HexDigitValue(rest[i + 2]) >= 0) {
      path += char(HexDigitValue(rest[i + 1]) * 16 + HexDigitValue(rest[i + 2]));
      i += 2;
    } else {
      path += rest[i];
    }
  }
  return path;
}

OSErr FURLCreateDescFromPOSIXPath(const std::string& utf8Path, AEDesc* result) {
  if (utf8Path.empty() || utf8Path[0] != '/') return paramErr;
  static const char kHex[] = "0123456789ABCDEF";
  std::string url = kFileScheme;
  for (const char c : utf8Path) {
    const auto b = std::uint8_t(c);
    if (b > 0x20 && b < 0x7F && b != '%' && b != '#' && b != '?') {
      url += c;
    } else {
      url += '%';
      url += kHex[b >> 4];
      url += kHex[b & 15];
    }
  }
  return AECreateDesc(typeFileURL, url.data(), Size(url.size()), result);
}

namespace {

bool ispathform(DescType type) { return type == typeAlias || type == typeFSRef || type == typeFSS; }
bool istext(DescType type) { return type == typeChar || type == typeUTF8Text || type == typeUnicodeText; }

std::string descbytes(const AEDesc& desc) {
  std::string bytes(std::size_t(AEGetDescDataSize(&desc)), '\0');
  AEGetDescData(&desc, bytes.data(), Size(bytes.size()));
  return bytes;
}

}  // namespace

OSErr FURLCoerceDescToFURL(const AEDesc* from, DescType toType, long, AEDesc* result) {
  if (from == nullptr || result == nullptr) return paramErr;
  if (toType != typeFileURL) return errAECoercionFail;
  if (from->descriptorType == typeFileURL) return AEDuplicateDesc(from, result);
  if (ispathform(from->descriptorType)) return FURLCreateDescFromPOSIXPath(descbytes(*from), result);
  if (!istext(from->descriptorType)) return errAECoercionFail;
  AEDesc utf8{typeNull, nullptr};
  if (const OSErr err = AECoerceDesc(from, typeUTF8Text, &utf8)) return err;
  const std::string text = descbytes(utf8);
  AEDisposeDesc(&utf8);
  if (text.rfind(kFileScheme, 0) == 0) return AECreateDesc(typeFileURL, text.data(), Size(text.size()), result);
  return FURLCreateDescFromPOSIXPath(text, result);
}

OSErr FURLCoerceFURLPtrToDesc(DescType toType, const void* data, Size size, long, AEDesc* result) {
  if (data == nullptr || result == nullptr) return paramErr;
  const std::string url(static_cast<const char*>(data), std::size_t(size));
  if (url.rfind(kFileScheme, 0) != 0) return coreFoundationUnknownErr;
  if (istext(toType)) return AECoercePtr(typeUTF8Text, url.data(), Size(url.size()), toType, result);
  if (!ispathform(toType)) return errAECoercionFail;
  const std::string path = fileurlpath(url);
  if (path.empty() || path[0] != '/') return coreFoundationUnknownErr;
  return AECreateDesc(toType, path.data(), Size(path.size()), result);
}

namespace {

OSErr coercefileurl(const AEDesc* from, DescType toType, SRefCon refcon, AEDesc* result) {
  const std::string url = descbytes(*from);
  return FURLCoerceFURLPtrToDesc(toType, url.data(), Size(url.size()), refcon, result);
}

}  // namespace

void installfileurlcoercions() {
  for (const DescType other : std::initializer_list<DescType>{typeAlias, typeFSRef, typeFSS, typeChar, typeUTF8Text,
                                                               typeUnicodeText}) {
    AEInstallCoercionHandler(other, typeFileURL, FURLCoerceDescToFURL, 0, true, false);
    AEInstallCoercionHandler(typeFileURL, other, coercefileurl, 0, true, false);
  }
}

bool filedescriptorposixpath(const AEDesc& desc, std::string* utf8Path) {
  if (desc.descriptorType != typeFileURL && !ispathform(desc.descriptorType)) return false;
  AEDesc url{typeNull, nullptr};
  if (FURLCoerceDescToFURL(&desc, typeFileURL, 0, &url) != noErr) return false;
  const std::string bytes = descbytes(url);
  AEDisposeDesc(&url);
  if (bytes.rfind(kFileScheme, 0) != 0) return false;
  *utf8Path = fileurlpath(bytes);
  return !utf8Path->empty() && (*utf8Path)[0] == '/';
}

bool filedescriptorpath(const AEDesc& desc, std::string* hfsPath) {
  std::string posix;
  if (!filedescriptorposixpath(desc, &posix)) return false;
  CFURLRef url = CFURLCreateWithFileSystemPath(posix, kCFURLPOSIXPathStyle, false);
  if (url == nullptr) return false;
  const auto hfs = CFURLCopyFileSystemPath(url, kCFURLHFSPathStyle);
  CFURLRelease(url);
  if (!hfs) return false;
  *hfsPath = UTF8ToMacRomanLossy(*hfs);
  return true;
}

OSErr putfileparameter(AppleEvent* event, const std::string& hfsPath) {
  CFURLRef url = CFURLCreateWithFileSystemPath(MacRomanToUTF8(hfsPath), kCFURLHFSPathStyle, false);
  const auto posix = url ? CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle) : std::nullopt;
  CFURLRelease(url);
  std::error_code ec;
  if (!posix || !std::filesystem::exists(*posix, ec)) return fnfErr;
  AEDescList list{typeNull, nullptr};
  OSErr err = AECreateList(nullptr, 0, false, &list);
  if (err == noErr) err = AEPutPtr(&list, 0, typeAlias, posix->data(), Size(posix->size()));
  if (err == noErr) err = AEPutParamDesc(event, keyDirectObject, &list);
  AEDisposeDesc(&list);
  return err;
}
