// The program's stand-ins for the text encodings and document conversions of dropped files: the
// encoding from a byte-order signature (removed) or the UTF-16 and UTF-8 patterns, else Mac Roman;
// no conversion is available (-1852, the handle unchanged) but the text of HTML, PDF, Word XML and web archives, which the glue
// gives (externals/glueconvert.cpp).
#include "system/textimportseams.h"

#include <cstring>

#include "platform/core/memory.h"
#include "values/textsniffers.h"

namespace {

constexpr OSErr kNoConversion = -1852;

bool startswith(Handle h, const char* signature, Size n) {
  return GetHandleSize(h) >= n && std::memcmp(*h, signature, size_t(n)) == 0;
}

void dropfront(Handle h, Size n) {
  const Size size = GetHandleSize(h);
  std::memmove(*h, *h + n, size_t(size - n));
  SetHandleSize(h, size - n);
}

}  // namespace

UInt32 sniffEncoding(Handle text) {
  if (text == nullptr || *text == nullptr) return kSniffedMacRoman;
  if (startswith(text, "\xEF\xBB\xBF", 3)) {
    dropfront(text, 3);
    return kSniffedUTF8;
  }
  if (startswith(text, "\xFE\xFF", 2)) {
    dropfront(text, 2);
    return kSniffedUTF16BE;
  }
  if (startswith(text, "\xFF\xFE", 2)) {
    dropfront(text, 2);
    return kSniffedUTF16LE;
  }
  SInt32 order = 0;
  if (smells_like_utf16(text, &order)) return order == kUTF16BigEndianCode ? kSniffedUTF16BE : kSniffedUTF16LE;
  if (smells_like_utf8(text)) return kSniffedUTF8;
  return kSniffedMacRoman;
}
OSErr cfconvertextencoding(Handle, UInt32, UInt32) { return kNoConversion; }
OSErr convertrtftotext(Handle) { return kNoConversion; }
OSErr convertwordtotext(Handle) { return kNoConversion; }
