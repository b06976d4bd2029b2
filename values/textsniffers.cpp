// UTF-8 and UTF-16 sniffing, UTF-16 swaps and property-list conversion.
#include "values/textsniffers.h"

#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/memory.h"
#include "platform/core/plist.h"

namespace {

constexpr OSErr kNotAPropertyList = -1852;

std::string_view bytesof(Handle h) {
  if (h == nullptr || *h == nullptr) return {};
  return {*h, size_t(GetHandleSize(h))};
}

bool within(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

void swapunits(Handle text) {
  const std::string_view bytes = bytesof(text);
  char* p = text == nullptr ? nullptr : *text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(p[i], p[i + 1]);
}

}  // namespace

int smells_like_utf8(Handle text) {
  const std::string_view bytes = bytesof(text);
  if (bytes.empty()) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    // The range of the second byte and how many continuation bytes follow it.
    unsigned char low = 0x80, high = 0xBF;
    size_t following;
    if (c <= 0x7F) {
      ++i;
      continue;
    } else if (within(c, 0xC2, 0xDF)) {
      following = 0;
    } else if (within(c, 0xE0, 0xEF)) {
      following = 1;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (within(c, 0xF0, 0xF4)) {
      following = 2;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return 0;
    }
    if (n - i < following + 2 || !within(p[i + 1], low, high)) return 0;
    for (size_t k = 0; k < following; ++k)
      if (!within(p[i + 2 + k], 0x80, 0xBF)) return 0;
    i += following + 2;
  }
  return 1;
}

int smells_like_utf16(Handle text, SInt32* order) {
  const std::string_view bytes = bytesof(text);
  const size_t n = bytes.size();
  if (n < 2 || n % 2 != 0) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  long zeros[2] = {0, 0};  // at even and at odd offsets
  for (size_t i = 0; i < n;) {
    if (p[i] == 0) {
      if (i > 0 && within(p[i - 1], 0xD8, 0xDF)) {  // the low byte after a surrogate's high byte
        ++i;
        continue;
      }
      ++zeros[i % 2];
    }
    if (zeros[0] != 0 && zeros[1] != 0) {
      if (i < 4 || zeros[0] == zeros[1]) return 0;
      long& stray = zeros[0] < zeros[1] ? zeros[0] : zeros[1];
      if (stray != 1) return 0;
      if (p[i - 3] == 0 && within(p[i - 2], 1, 16)) {  // a control character before it
        stray = 0;
        i += 2;
        continue;
      }
      if (p[i - 1] <= 16) return 0;
      stray = 0;
    }
    ++i;
  }
  if (zeros[0] != 0 && zeros[1] == 0) {
    *order = kUTF16BigEndianCode;
    return 1;
  }
  if (zeros[1] != 0 && zeros[0] == 0) {
    *order = kUTF16LittleEndianCode;
    return 1;
  }
  return 0;
}

void endianswapUTF16LittleToHost(Handle text) {
  if constexpr (std::endian::native == std::endian::big) swapunits(text);
}

void endianswapUTF16BigToHost(Handle text) {
  if constexpr (std::endian::native == std::endian::little) swapunits(text);
}

void endianswapUTF16(Handle text) { swapunits(text); }

OSErr convertbinaryplist(Handle h, long* length) {
  const std::string_view bytes = bytesof(h);
  PlistValue root;
  const bool read = IsBinaryPlist(bytes) ? ParseBinaryPlist(bytes, &root, nullptr) : ParsePlist(bytes, &root, nullptr);
  if (!read) return kNotAPropertyList;
  const std::string xml = WritePlistXml(root);
  SetHandleSize(h, Size(xml.size()));
  if (const OSErr err = MemError(); err != noErr) return err;
  std::memcpy(*h, xml.data(), xml.size());
  if (length != nullptr) *length = long(xml.size());
  return noErr;
}
