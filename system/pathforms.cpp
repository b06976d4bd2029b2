// Path handles: conversions between the HFS and POSIX forms and their encodings, path utilities.
#include "system/pathforms.h"

#include "platform/core/files/catalog.h"
#include "platform/core/files/homefolders.h"
#include "platform/core/files/nametext.h"
#include "platform/core/memory.h"
#include "platform/core/utf.h"
#include "system/handletext.h"


#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Converts path text between HFS and POSIX forms and between Mac Roman and UTF-8, using file URLs
// as the middle step. Text is brought to UTF-8, made into an absolute URL, read out in the wanted
// style and encoded again. The in-place conversions share one routine, and the functions that make
// URLs or new path handles share small helpers. The rest are independent helpers for names and
// terminators, and the code keeps no state between calls.
constexpr SInt32 kMemoryShort = 37;
constexpr SInt32 kFileSystemFailure = 227;
constexpr SInt32 kNotMacRoman = 237;
constexpr size_t kShortNameMax = 31;

struct URLRelease {
  void operator()(const FileURL* url) const { CFURLRelease(url); }
};
using URLHolder = std::unique_ptr<const FileURL, URLRelease>;

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or values above U+10FFFF.
bool wellFormedUTF8(std::string_view text) {
  for (size_t pos = 0; pos < text.size();)
    if (nextUTF8(text, &pos) == kBadSequence) return false;
  return true;
}

// Mac Roman input cannot fail here. Any other encoding value is taken as UTF-8, and malformed
// bytes are refused with *utf8 left as it was.
bool decode(const std::string& bytes, UInt32 encoding, std::string* utf8) {
  if (encoding == kTextEncodingMacRoman) {
    *utf8 = PosixFileText(bytes);
    return true;
  }
  if (!wellFormedUTF8(bytes)) return false;
  *utf8 = bytes;
  return true;
}

// Every POSIX path has a Mac Roman form (nametext.h).
std::string encode(const std::string& utf8, UInt32 encoding) {
  return encoding == kTextEncodingMacRoman ? MacRomanFileText(utf8) : utf8;
}

SInt32 urlFromText(const char* text, CFURLPathStyle style, CFURLRef* url) {
  if (text == nullptr) return kFileSystemFailure;
  // The intermediate URL is released by its holder on return, while the absolute one passes to the
  // caller, who must release it.
  URLHolder relative(CFURLCreateWithFileSystemPath(PosixFileText(text), style, false));
  if (!relative) return kFileSystemFailure;
  *url = CFURLCopyAbsoluteURL(relative.get());
  return *url == nullptr ? kFileSystemFailure : 0;
}

SInt32 pathOfURL(CFURLRef url, CFURLPathStyle style, Handle* path) {
  auto text = CFURLCopyFileSystemPath(url, style);
  if (!text) return kFileSystemFailure;
  std::string macRoman = MacRomanFileText(*text);
  // A folder gets exactly one closing separator: an HFS result "Disk:Docs" becomes "Disk:Docs:",
  // while a POSIX root "/" already ends in one and stays as it is.
  if (CFURLHasDirectoryPath(url) && (macRoman.empty() || macRoman.back() != (style == kCFURLHFSPathStyle ? ':' : '/')))
    macRoman += style == kCFURLHFSPathStyle ? ':' : '/';
  // *path is assigned only once the new handle exists, so a failure leaves the caller's variable
  // untouched.
  Handle h = newhandlewith(macRoman);
  if (h == nullptr) return kMemoryShort;
  *path = h;
  return 0;
}

SInt32 refPath(const FSRef* ref, CFURLPathStyle style, Handle* path) {
  URLHolder url(CFURLCreateFromFSRef(ref));
  if (!url) return kMemoryShort;
  return pathOfURL(url.get(), style, path);
}

// Appends the character only when it is not already last, so repeated calls add nothing. An empty
// handle does receive it, and a null handle counts as success.
short terminate(Handle h, char end) {
  if (h == nullptr) return 0;
  Size size = GetHandleSize(h);
  if (size > 0 && (*h)[size - 1] == end) return 0;
  return PtrAndHand(&end, h, 1) == noErr ? 0 : short(kMemoryShort);
}

}  // namespace

SInt32 convertPathTypeAndEncoding(Handle path, SInt16 sourceStyle, UInt32 sourceEncoding, SInt16 targetStyle,
                                  UInt32 targetEncoding) {
  if (path == nullptr || GetHandleSize(path) == 0) return 0;
  std::string bytes = handletext(path);
  // Trailing NULs are counted and cut off so that they do not become part of the path, then put
  // back at the end. A handle holding "a:b" and two NULs converts just "a:b" and ends with two
  // NULs again.
  size_t nuls = 0;
  while (nuls < bytes.size() && bytes[bytes.size() - 1 - nuls] == '\0') ++nuls;
  bytes.resize(bytes.size() - nuls);
  std::string text;
  if (!decode(bytes, sourceEncoding, &text)) return kNotMacRoman;
  // Only POSIX sources expand a leading tilde: "~/Docs" becomes the home folder's path followed by
  // "/Docs".
  if (sourceStyle == kPathStylePOSIX && !text.empty() && text.front() == '~') text = UserHomeFolder() + text.substr(1);
  std::string converted;
  // Text that was nothing but NULs is empty by now. It skips the URL steps and gets its NULs back.
  if (!text.empty()) {
    URLHolder url(CFURLCreateWithFileSystemPath(text, sourceStyle == kPathStyleHFS ? kCFURLHFSPathStyle : kCFURLPOSIXPathStyle, false));
    if (!url) return kFileSystemFailure;
    URLHolder absolute(CFURLCopyAbsoluteURL(url.get()));
    if (!absolute) return kFileSystemFailure;
    auto mapped = CFURLCopyFileSystemPath(absolute.get(), targetStyle == kPathStyleHFS ? kCFURLHFSPathStyle : kCFURLPOSIXPathStyle);
    if (!mapped) return kFileSystemFailure;
    converted = *mapped;
  }
  std::string out = encode(converted, targetEncoding);
  out.append(nuls, '\0');
  // The handle is first written here, which is why the earlier error returns leave its contents
  // unchanged.
  return sethandletext(path, out) ? 0 : kMemoryShort;
}

// Not a plain no-op although both forms are the same: the text still has its tilde expanded and is
// made absolute.
SInt32 posix2posix(Handle path) {
  return convertPathTypeAndEncoding(path, kPathStylePOSIX, kTextEncodingMacRoman, kPathStylePOSIX, kTextEncodingMacRoman);
}
SInt32 posix2posixutf(Handle path) {
  return convertPathTypeAndEncoding(path, kPathStylePOSIX, kTextEncodingMacRoman, kPathStylePOSIX, kTextEncodingUTF8);
}
SInt32 posixutf2posix(Handle path) {
  return convertPathTypeAndEncoding(path, kPathStylePOSIX, kTextEncodingUTF8, kPathStylePOSIX, kTextEncodingMacRoman);
}
SInt32 posixutf2posixutf(Handle path) {
  return convertPathTypeAndEncoding(path, kPathStylePOSIX, kTextEncodingUTF8, kPathStylePOSIX, kTextEncodingUTF8);
}
SInt32 posix2hfs(Handle path) {
  return convertPathTypeAndEncoding(path, kPathStylePOSIX, kTextEncodingMacRoman, kPathStyleHFS, kTextEncodingMacRoman);
}
SInt32 posixutf2hfs(Handle path) {
  return convertPathTypeAndEncoding(path, kPathStylePOSIX, kTextEncodingUTF8, kPathStyleHFS, kTextEncodingMacRoman);
}
SInt32 hfs2posix(Handle path) {
  return convertPathTypeAndEncoding(path, kPathStyleHFS, kTextEncodingMacRoman, kPathStylePOSIX, kTextEncodingMacRoman);
}
SInt32 hfs2posixutf(Handle path) {
  return convertPathTypeAndEncoding(path, kPathStyleHFS, kTextEncodingMacRoman, kPathStylePOSIX, kTextEncodingUTF8);
}

SInt32 hfspath2url(const char* hfsPath, CFURLRef* url) { return urlFromText(hfsPath, kCFURLHFSPathStyle, url); }

SInt32 posixpath2url(const char* posixPath, CFURLRef* url) { return urlFromText(posixPath, kCFURLPOSIXPathStyle, url); }

SInt32 furltonewpath(CFURLRef url, Handle* path) {
  if (url == nullptr || path == nullptr) return kFileSystemFailure;
  return pathOfURL(url, kCFURLHFSPathStyle, path);
}

SInt32 FSRefMakeHFSPath(const FSRef* ref, Handle* path) { return refPath(ref, kCFURLHFSPathStyle, path); }

SInt32 FSRefMakePOSIXPath(const FSRef* ref, Handle* path) { return refPath(ref, kCFURLPOSIXPathStyle, path); }

OSErr HFSNameGetUnicodeName(ConstStr255Param name, TextEncoding, HFSUniStr255* unicodeName) {
  if (unicodeName == nullptr) return paramErr;
  // The length is cleared first, so a refused name leaves an empty result. A null or empty name is
  // a success with length 0, so a caller that needs a real name must check the length, as
  // lastcomponent() in system/pathops.cpp does.
  unicodeName->length = 0;
  if (name == nullptr || name[0] == 0) return noErr;
  const std::u16string units = UnicodeFileName(std::string_view(reinterpret_cast<const char*>(name) + 1, name[0]));
  if (units.size() > 255) return paramErr;
  for (size_t i = 0; i < units.size(); ++i) unicodeName->unicode[i] = units[i];
  unicodeName->length = UInt16(units.size());
  return noErr;
}

OSErr stringtounistr255(ConstStr255Param name, HFSUniStr255* unicodeName) {
  return HFSNameGetUnicodeName(name, kTextEncodingMacRoman, unicodeName);
}

// Writes the seed as eight upper-case hex digits and raises it until the lookup says the name is
// not there; a seed of 26 tries "0000001A", then "0000001B". The seed is left at the value that
// was free. Nothing is reserved, so the caller has to create the item itself. Any lookup error
// other than fnfErr ends the search.
OSErr GenerateUniqueHFSUniStr(UInt32* seed, const FSRef* folder, HFSUniStr255* name) {
  if (seed == nullptr || name == nullptr) return paramErr;
  while (true) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08X", unsigned(*seed));
    for (int i = 0; i < 8; ++i) name->unicode[i] = UniChar(digits[i]);
    name->length = 8;
    FSRef existing;
    OSErr err = FSMakeFSRefUnicode(folder, name->length, name->unicode, 0xFFFF, &existing);
    if (err == fnfErr) return noErr;
    if (err != noErr) return err;
    ++*seed;
  }
}

short handispath(Handle text) {
  if (text == nullptr || GetHandleSize(text) == 0) return 0;
  return std::memchr(*text, ':', size_t(GetHandleSize(text))) != nullptr ? 1 : 0;
}

// Walks the ':'-separated parts and stops early once 31 or fewer characters remain, since no part
// of them can be too long. A colon at index 31 closes a part of exactly 31 characters, which
// passes; at index 32 the part is too long and the answer is 1.
short pathHasLongComponent(const char* path) {
  if (path == nullptr) return 0;
  std::string_view rest(path);
  while (true) {
    if (rest.size() <= kShortNameMax) return 0;
    size_t colon = rest.find(':');
    if (colon == std::string_view::npos || colon > kShortNameMax) return 1;
    rest.remove_prefix(colon + 1);
  }
}

short nullterminate(Handle h) { return terminate(h, '\0'); }

short crterminate(Handle h) { return terminate(h, '\r'); }

void appendchar(char c, StringPtr s) {
  if (s[0] == 255) return;
  // The length byte is raised first and then serves as the index: with length 2 the character
  // lands in s[3]. At 255 the byte would wrap to 0, hence the check above.
  s[++s[0]] = UInt8(c);
}
