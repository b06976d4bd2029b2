// UTF-8 and UTF-16 decoding and encoding.
#include "platform/core/utf.h"

// Converts between UTF-8 and UTF-16 by way of single code points. The two decoders take a position
// that must lie inside the text, move it past what they consumed, and report malformed input as
// kBadSequence, so a caller's loop always advances and ends. The whole-text functions run such a
// loop and choose the replacement themselves, while encoding to UTF-8 goes through UTF8Bytes. No
// state is kept between calls.
char32_t nextUTF8(std::string_view text, std::size_t* pos) {
  const auto lead = static_cast<unsigned char>(text[*pos]);
  int extra;
  char32_t code;
  char32_t least;
  if (lead < 0x80) {
    ++*pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, code = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, code = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, code = lead & 0x07, least = 0x10000;
  } else {
    ++*pos;
    return kBadSequence;
  }
  // The lead byte counts among the bytes left, so a three-byte form (extra = 2) with two bytes
  // left is cut short. This check keeps the loop below inside the text.
  if (text.size() - *pos <= static_cast<std::size_t>(extra)) {
    ++*pos;
    return kBadSequence;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[*pos + i]);
    // The position has not moved yet, so only the lead is given up and the offending byte is
    // decoded afresh: E2 41 gives one kBadSequence, then 'A'.
    if ((next & 0xC0) != 0x80) {
      ++*pos;
      return kBadSequence;
    }
    code = (code << 6) | (next & 0x3F);
  }
  // Leads F5 to F7 pass the mask tests above and are caught here by their value. The least value
  // refuses overlong forms: C1 BF decodes to 0x7F, below 0x80.
  if (code < least || code > 0x10FFFF || IsSurrogate(code)) {
    ++*pos;
    return kBadSequence;
  }
  *pos += extra + 1;
  return code;
}

char32_t nextUTF16(std::u16string_view text, std::size_t* pos) {
  const char16_t unit = text[(*pos)++];
  if (!IsSurrogate(unit)) return unit;
  // The unit after an unpaired high surrogate is not consumed, so it is decoded on its own next
  // time. D83D followed by DE00 gives 0x1F600.
  if (!IsHighSurrogate(unit) || *pos >= text.size() || !IsLowSurrogate(text[*pos])) return kBadSequence;
  return CodeOfSurrogates(unit, text[(*pos)++]);
}

bool IsCutShortUTF8(std::string_view text) {
  if (text.empty()) return false;
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  // A length of 0 means ASCII or a stray continuation byte, neither of which can be waiting for
  // more bytes.
  if (length == 0 || lead > 0xF4 || text.size() >= length) return false;
  for (std::size_t i = 1; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return false;
  return true;
}

int UTF8Bytes(char32_t code, unsigned char bytes[4]) {
  if (code < 0x80) {
    bytes[0] = static_cast<unsigned char>(code);
    return 1;
  }
  if (code < 0x800) {
    bytes[0] = static_cast<unsigned char>(0xC0 | (code >> 6));
    bytes[1] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    bytes[0] = static_cast<unsigned char>(0xE0 | (code >> 12));
    bytes[1] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
    bytes[2] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    return 3;
  }
  bytes[0] = static_cast<unsigned char>(0xF0 | (code >> 18));
  bytes[1] = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
  bytes[2] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
  bytes[3] = static_cast<unsigned char>(0x80 | (code & 0x3F));
  return 4;
}

void appendUTF8(std::string* out, char32_t code) {
  unsigned char bytes[4];
  out->append(reinterpret_cast<const char*>(bytes), std::size_t(UTF8Bytes(code, bytes)));
}

std::u16string UTF8ToUTF16(std::string_view utf8) {
  std::u16string out;
  // Enough for any input: no byte yields more than one unit, and a four-byte character yields two.
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t code = nextUTF8(utf8, &pos);
    if (code == kBadSequence) {
      out.push_back(u'\uFFFD');
    } else if (code < 0x10000) {
      out.push_back(char16_t(code));
    } else {
      out.push_back(HighSurrogateOf(code));
      out.push_back(LowSurrogateOf(code));
    }
  }
  return out;
}

std::string UTF16ToUTF8(std::u16string_view utf16) {
  std::string out;
  // Only a lower bound, since one unit can take three bytes; the string grows when needed.
  out.reserve(utf16.size());
  for (std::size_t pos = 0; pos < utf16.size();) {
    const char32_t code = nextUTF16(utf16, &pos);
    if (code == kBadSequence)
      out.push_back('?');
    else
      appendUTF8(&out, code);
  }
  return out;
}

std::string ReplaceBadUTF8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    if (nextUTF8(text, &pos) == kBadSequence)
      appendUTF8(&out, 0xFFFD);
    else
      out.append(text.substr(start, pos - start));
  }
  return out;
}
