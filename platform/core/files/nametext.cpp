// File-name text: Mac Roman names with escapes for what Mac Roman cannot write.
#include "platform/core/files/nametext.h"

#include "platform/core/macroman.h"
#include "platform/core/utf.h"

namespace {

constexpr char kEscape = '%';
constexpr unsigned char kEscapedEscape = 0x25;

int upperHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The byte that the escape at `at` stands for, or -1 when the text there is no escape.
int escapedByte(std::string_view text, size_t at) {
  if (text.size() < at + 3 || text[at] != kEscape) return -1;
  const int high = upperHexValue(text[at + 1]);
  const int low = upperHexValue(text[at + 2]);
  if (high < 0 || low < 0) return -1;
  const int byte = high * 16 + low;
  return byte >= 0x80 || byte == kEscapedEscape ? byte : -1;
}

void appendEscape(std::string* out, unsigned char byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out->push_back(kEscape);
  out->push_back(kDigits[byte >> 4]);
  out->push_back(kDigits[byte & 0xF]);
}

}  // namespace

std::string MacRomanFileText(std::string_view posixBytes) {
  std::string out;
  out.reserve(posixBytes.size());
  for (size_t pos = 0; pos < posixBytes.size();) {
    const size_t start = pos;
    const char32_t code = nextUTF8(posixBytes, &pos);
    const int byte = code == kBadSequence ? -1 : MacRomanFromUnicode(code);
    if (byte == kEscape && escapedByte(posixBytes, start) >= 0) appendEscape(&out, kEscapedEscape);
    else if (byte >= 0) out.push_back(char(byte));
    else
      for (size_t i = start; i < pos; ++i) appendEscape(&out, static_cast<unsigned char>(posixBytes[i]));
  }
  return out;
}

std::string PosixFileText(std::string_view macRoman) {
  std::string out;
  out.reserve(macRoman.size());
  for (size_t pos = 0; pos < macRoman.size();) {
    if (const int byte = escapedByte(macRoman, pos); byte >= 0) {
      out.push_back(char(byte));
      pos += 3;
    } else {
      appendUTF8(&out, UnicodeFromMacRoman(static_cast<unsigned char>(macRoman[pos++])));
    }
  }
  return out;
}

std::string MacRomanFileName(std::u16string_view unicodeName) { return MacRomanFileText(UTF16ToUTF8(unicodeName)); }

std::u16string UnicodeFileName(std::string_view macRoman) { return UTF8ToUTF16(PosixFileText(macRoman)); }
