// Base64 text of bytes (standard alphabet, "=" padding), as property lists and preferences keep them.
#include "platform/core/base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Turns bytes into base64 text and back through two tables, the alphabet and its inverse, which is
// computed from it at compile time. Encoding works in groups of three bytes; decoding passes
// digits through a small bit buffer.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::uint8_t, 256> kDigitValues = [] {
  std::array<std::uint8_t, 256> values{};
  values.fill(kNotBase64);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) values[std::uint8_t(kAlphabet[i])] = std::uint8_t(i);
  return values;
}();

}  // namespace

// The cast keeps characters above 127 from becoming negative indexes where char is signed.
std::uint8_t base64digitvalue(char c) { return kDigitValues[std::uint8_t(c)]; }

std::string encodebase64(std::string_view bytes) {
  std::string text;
  // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    // Missing bytes count as zero: "Man" gives "TWFu", and "M" alone gives "TQ==".
    const std::uint32_t group = std::uint32_t(std::uint8_t(bytes[i])) << 16 |
                                (left > 1 ? std::uint32_t(std::uint8_t(bytes[i + 1])) << 8 : 0) |
                                (left > 2 ? std::uint32_t(std::uint8_t(bytes[i + 2])) : 0);
    text += kAlphabet[group >> 18];
    text += kAlphabet[(group >> 12) & 63];
    text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
    text += left > 2 ? kAlphabet[group & 63] : '=';
  }
  return text;
}

bool decodebase64(std::string_view text, std::string* bytes) {
  // Without padding find returns npos, and min turns that into the full length.
  const std::size_t digits = std::min(text.find('='), text.size());
  const std::size_t padding = text.size() - digits;
  if (text.find_first_not_of('=', digits) != std::string_view::npos) return false;
  // "TQ==" and "TQ" pass, but "TQ=" is refused because its length is 3.
  if (padding > 2 || (padding > 0 && text.size() % 4 != 0)) return false;
  std::string decoded;
  decoded.reserve(digits * 3 / 4);
  std::uint32_t bits = 0;
  int count = 0;
  for (char c : text.substr(0, digits)) {
    const std::uint8_t value = base64digitvalue(c);
    if (value == kNotBase64) return false;
    bits = bits << 6 | value;
    count += 6;
    // For "TQ" the buffer holds 19 * 64 + 16 = 1232 in 12 bits; shifting by 4 yields 77, "M". The
    // mask then keeps only the 4 unused bits.
    if (count >= 8) {
      count -= 8;
      decoded += char(bits >> count);
      bits &= (1u << count) - 1;
    }
  }
  *bytes = std::move(decoded);
  return true;
}
