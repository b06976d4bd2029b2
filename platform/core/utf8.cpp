// UTF-8 characters: decoding one at a time, encoding, and replacing malformed bytes.
#include "platform/core/utf8.h"

#include <cstdint>

// Decodes, encodes and repairs UTF-8 one code point at a time. The decoder needs a position inside
// the text and moves it by the whole character, or by one byte when malformed, so the loop in
// replacebadutf8 always ends. That loop copies good characters as their original bytes and encodes
// U+FFFD for each bad one.
char32_t nextutf8(std::string_view text, std::size_t* pos) {
  const std::uint8_t lead = std::uint8_t(text[*pos]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  const auto malformed = [&] {
    ++*pos;
    return kNotUTF8;
  };
  if (length == 0 || lead > 0xF4 || text.size() - *pos < length) return malformed();
  if (length == 1) return text[(*pos)++];
  // The shift leaves just the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four. E2 82 AC thus starts from 2 and ends as 0x20AC.
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const std::uint8_t next = std::uint8_t(text[*pos + i]);
    if ((next & 0xC0) != 0x80) return malformed();
    code = code << 6 | (next & 0x3F);
  }
  // Indexed by sequence length; a smaller value would have fitted a shorter form, so E0 80 80 is
  // refused for lying below 0x800.
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return malformed();
  *pos += length;
  return code;
}

bool isutf8cutshort(std::string_view text) {
  if (text.empty()) return false;
  const std::uint8_t lead = std::uint8_t(text[0]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || text.size() >= length) return false;
  for (std::size_t i = 1; i < text.size(); ++i)
    if ((std::uint8_t(text[i]) & 0xC0) != 0x80) return false;
  return true;
}

void appendutf8(char32_t code, std::string* out) {
  if (code < 0x80) {
    *out += char(code);
  } else if (code < 0x800) {
    *out += char(0xC0 | code >> 6);
    *out += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    *out += char(0xE0 | code >> 12);
    *out += char(0x80 | (code >> 6 & 0x3F));
    *out += char(0x80 | (code & 0x3F));
  } else {
    *out += char(0xF0 | code >> 18);
    *out += char(0x80 | (code >> 12 & 0x3F));
    *out += char(0x80 | (code >> 6 & 0x3F));
    *out += char(0x80 | (code & 0x3F));
  }
}

std::string replacebadutf8(std::string_view text) {
  std::string result;
  // A replaced byte grows to three, so the result can outgrow this.
  result.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t code = nextutf8(text, &pos);
    if (code == kNotUTF8) appendutf8(0xFFFD, &result);
    else result.append(text.substr(start, pos - start));
  }
  return result;
}
