// System strings and values: Unicode texts exchanged with the system, converted to and from the
// engine's Mac Roman bytes, handles and values.
#include "values/systemstrings.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/core/files/filetypes.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "values/fred.h"
#include "values/guardedalloc.h"

namespace {

constexpr short kErrNotMacRoman = 237;

short bytestonewh(const std::string& bytes, Handle* out) {
  *out = guardedptrtohand(bytes.data(), Size(bytes.size()));
  return *out == nullptr ? kErrNoMemory : 0;
}

std::optional<std::u16string> fromencoding(std::string_view bytes, CFStringEncoding encoding) {
  if (encoding != kCFStringEncodingMacRoman) return std::nullopt;
  return MacRomanToUTF16(bytes);
}

}  // namespace

bool macromanof(CFStringRef s, std::string* bytes) {
  bytes->clear();
  return s == nullptr || UTF16ToMacRoman(*s, bytes);
}

short cfstrtonewh(CFStringRef s, Handle* out) {
  *out = nullptr;
  std::string bytes;
  if (!macromanof(s, &bytes)) return kErrNotMacRoman;
  return bytestonewh(bytes, out);
}

short cfstrtonewnullh(CFStringRef s, Handle* out) {
  *out = nullptr;
  std::string bytes;
  if (!macromanof(s, &bytes)) return kErrNotMacRoman;
  bytes.push_back(0);
  return bytestonewh(bytes, out);
}

short cfstrtohand(CFStringRef s, Handle h) {
  if (s == nullptr || h == nullptr) return 0;
  std::string bytes;
  if (!macromanof(s, &bytes)) {
    SetHandleSize(h, 0);
    return kErrNotMacRoman;
  }
  if (!guardedsethandlesize(h, Size(bytes.size()))) return kErrNoMemory;
  if (!bytes.empty()) std::memcpy(*h, bytes.data(), bytes.size());
  return 0;
}

std::optional<std::u16string> CFStringCreateMutableWithCString(const char* text, CFStringEncoding encoding) {
  if (text == nullptr) return std::nullopt;
  return fromencoding(text, encoding);
}

std::optional<std::u16string> CFStringCreateMutableWithBytes(const UInt8* bytes, long count,
                                                             CFStringEncoding encoding) {
  if (count < 0 || (bytes == nullptr && count > 0)) return std::nullopt;
  return fromencoding(std::string_view(reinterpret_cast<const char*>(bytes), size_t(count)), encoding);
}

short CFRangeEqual(CFRange a, CFRange b) { return a.location == b.location && a.length == b.length; }

short bytesperchar(UInt32 format) {
  switch (format) {
    case 0:
    case 4:
    case 5:
      return 2;
    case 3:
    case 6:
    case 7:
      return 4;
    default:
      return 1;
  }
}

short fredtonewcfstring(fred* f, std::u16string* out) {
  formatfred(f, kFredHand);
  if (f->format != kFredHand) return kErrNoMemory;
  const Handle h = f->texthand;
  *out = MacRomanToUTF16(h == nullptr ? std::string_view{} : std::string_view(*h, size_t(GetHandleSize(h))));
  return 0;
}

short CFStringtofred(CFStringRef s, fred* f) {
  std::string bytes;
  if (!macromanof(s, &bytes)) return kErrNotMacRoman;
  Handle h = guardedptrtohand(bytes.data(), Size(bytes.size()));
  if (h == nullptr) return kErrNoMemory;
  givehandtofred(h, f);
  return 0;
}

short CFStringtonewfred(CFStringRef s, fred* f) {
  std::string bytes;
  const bool converted = macromanof(s, &bytes);
  Handle h = guardedptrtohand(bytes.data(), Size(bytes.size()));
  if (h == nullptr) return kErrNoMemory;
  newfred(f, kFredTemp, kFredInline, 0);
  if (!converted) {
    DisposeHandle(h);
    return kErrNotMacRoman;
  }
  givehandtofred(h, f);
  return 0;
}

short cfstrtonewfred(CFStringRef s, fred* f) {
  newfred(f, kFredTemp, kFredInline, 0);
  if (s == nullptr) return 0;
  Handle h = nullptr;
  if (const short err = cfstrtonewh(s, &h); err != 0) return err;
  f->texthand = h;
  f->format = kFredHand;
  return 0;
}

Boolean hfsunistr255tostring(const HFSUniStr255* name, StringPtr out) {
  out[0] = 0;
  std::u16string units;
  for (size_t i = 0; i < std::min<size_t>(name->length, 255); ++i) units.push_back(char16_t(name->unicode[i]));
  std::string bytes;
  if (!UTF16ToMacRoman(units, &bytes)) return false;
  SetPascal(out, bytes);
  return true;
}
