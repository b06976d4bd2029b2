// Reading and writing the byte forms of incoming text, one code point at a time.
#include "system/unicodeforms.h"

#include <array>

#include "platform/core/macroman.h"

namespace {

constexpr char32_t kReplacement = U'?';

// Windows Latin 1's 0x80-0x9F; 0 where it has no character.
constexpr std::array<char32_t, 32> kWindowsHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool issurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool isscalar(char32_t c) { return c <= 0x10FFFF && !issurrogate(c); }

unsigned char byteat(std::string_view b, std::size_t i) { return static_cast<unsigned char>(b[i]); }

std::optional<std::u32string> decodeutf8(std::string_view b) {
  std::u32string out;
  out.reserve(b.size());
  for (std::size_t i = 0; i < b.size();) {
    const unsigned char lead = byteat(b, i);
    const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || b.size() - i <= std::size_t(extra)) return std::nullopt;
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const unsigned char next = byteat(b, i + std::size_t(k));
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = c << 6 | (next & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (c < kLeast[extra] || !isscalar(c)) return std::nullopt;
    out.push_back(c);
    i += std::size_t(extra) + 1;
  }
  return out;
}

std::optional<std::u32string> decodeutf16(std::string_view b, bool big) {
  if (b.size() % 2 != 0) return std::nullopt;
  std::u32string out;
  out.reserve(b.size() / 2);
  const auto unit = [&](std::size_t i) {
    return big ? char32_t(byteat(b, i) << 8 | byteat(b, i + 1)) : char32_t(byteat(b, i + 1) << 8 | byteat(b, i));
  };
  for (std::size_t i = 0; i < b.size(); i += 2) {
    const char32_t u = unit(i);
    if (u >= 0xDC00 && u <= 0xDFFF) return std::nullopt;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 3 >= b.size()) return std::nullopt;
      const char32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      out.push_back(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
      i += 2;
    } else {
      out.push_back(u);
    }
  }
  return out;
}

std::optional<std::u32string> decodeutf32(std::string_view b, bool big) {
  if (b.size() % 4 != 0) return std::nullopt;
  std::u32string out;
  out.reserve(b.size() / 4);
  for (std::size_t i = 0; i < b.size(); i += 4) {
    char32_t c = 0;
    for (std::size_t k = 0; k < 4; ++k) c = c << 8 | byteat(b, big ? i + k : i + 3 - k);
    if (!isscalar(c)) return std::nullopt;
    out.push_back(c);
  }
  return out;
}

char32_t fromwindows(unsigned char byte) {
  if (byte < 0x80 || byte > 0x9F) return byte;
  const char32_t c = kWindowsHigh[byte - 0x80];
  return c != 0 ? c : byte;
}

int towindows(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
  for (std::size_t i = 0; i < kWindowsHigh.size(); ++i)
    if (kWindowsHigh[i] == c) return int(0x80 + i);
  return -1;
}

void appendutf8(std::string* out, char32_t c) {
  if (c < 0x80) {
    out->push_back(char(c));
  } else if (c < 0x800) {
    out->push_back(char(0xC0 | c >> 6));
    out->push_back(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(char(0xE0 | c >> 12));
    out->push_back(char(0x80 | (c >> 6 & 0x3F)));
    out->push_back(char(0x80 | (c & 0x3F)));
  } else {
    out->push_back(char(0xF0 | c >> 18));
    out->push_back(char(0x80 | (c >> 12 & 0x3F)));
    out->push_back(char(0x80 | (c >> 6 & 0x3F)));
    out->push_back(char(0x80 | (c & 0x3F)));
  }
}

void appendunit(std::string* out, char32_t unit, int bytes, bool big) {
  for (int k = 0; k < bytes; ++k) {
    const int shift = 8 * (big ? bytes - 1 - k : k);
    out->push_back(char(unit >> shift & 0xFF));
  }
}

void appendutf16(std::string* out, char32_t c, bool big) {
  if (c >= 0x10000) {
    appendunit(out, 0xD800 + ((c - 0x10000) >> 10), 2, big);
    appendunit(out, 0xDC00 + ((c - 0x10000) & 0x3FF), 2, big);
  } else {
    appendunit(out, c, 2, big);
  }
}

}  // namespace

std::optional<std::u32string> decodetext(std::string_view bytes, textform form) {
  std::u32string out;
  switch (form) {
    case textform::utf8: return decodeutf8(bytes);
    case textform::utf16be: return decodeutf16(bytes, true);
    case textform::utf16le: return decodeutf16(bytes, false);
    case textform::utf32be: return decodeutf32(bytes, true);
    case textform::utf32le: return decodeutf32(bytes, false);
    case textform::ascii:
      for (const char c : bytes)
        if (static_cast<unsigned char>(c) > 0x7F) return std::nullopt;
      [[fallthrough]];
    case textform::isolatin1:
      for (const char c : bytes) out.push_back(static_cast<unsigned char>(c));
      return out;
    case textform::windowslatin1:
      for (const char c : bytes) out.push_back(fromwindows(static_cast<unsigned char>(c)));
      return out;
    case textform::macroman:
      for (const char c : bytes) out.push_back(UnicodeFromMacRoman(static_cast<unsigned char>(c)));
      return out;
  }
  return std::nullopt;
}

std::string encodetext(std::u32string_view text, textform form) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : text) {
    int byte = -1;
    switch (form) {
      case textform::utf8: appendutf8(&out, c); continue;
      case textform::utf16be: appendutf16(&out, c, true); continue;
      case textform::utf16le: appendutf16(&out, c, false); continue;
      case textform::utf32be: appendunit(&out, c, 4, true); continue;
      case textform::utf32le: appendunit(&out, c, 4, false); continue;
      case textform::ascii: byte = c < 0x80 ? int(c) : -1; break;
      case textform::isolatin1: byte = c < 0x100 ? int(c) : -1; break;
      case textform::windowslatin1: byte = towindows(c); break;
      case textform::macroman: byte = MacRomanFromUnicode(c); break;
    }
    out.push_back(byte >= 0 ? char(byte) : char(kReplacement));
  }
  return out;
}
