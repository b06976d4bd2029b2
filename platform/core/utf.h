// UTF-8 and UTF-16: surrogate arithmetic, one character at a time, and whole texts between the two.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the decoders give for malformed input.
inline constexpr char32_t kBadSequence = 0xFFFFFFFF;

constexpr bool IsSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }
constexpr bool IsHighSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t code) { return code >= 0xDC00 && code <= 0xDFFF; }
constexpr char32_t CodeOfSurrogates(char16_t high, char16_t low) {
  return 0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
}
constexpr char16_t HighSurrogateOf(char32_t code) { return char16_t(0xD800 + ((code - 0x10000) >> 10)); }
constexpr char16_t LowSurrogateOf(char32_t code) { return char16_t(0xDC00 + ((code - 0x10000) & 0x3FF)); }

// Decodes one UTF-8 character at *pos and advances past it; malformed input (overlong forms,
// surrogates, values beyond U+10FFFF, cut sequences) gives kBadSequence and advances one byte.
char32_t nextUTF8(std::string_view text, std::size_t* pos);
// Decodes one UTF-16 character (a surrogate pair counts as one); a lone surrogate gives
// kBadSequence and advances one unit.
char32_t nextUTF16(std::u16string_view text, std::size_t* pos);
// True when the text is the start of a UTF-8 sequence that the end of the text cuts short.
bool IsCutShortUTF8(std::string_view text);
// The UTF-8 bytes of a code point (one to four) into bytes; their count.
int UTF8Bytes(char32_t code, unsigned char bytes[4]);
void appendUTF8(std::string* out, char32_t code);

// Whole texts, as names from outside are converted: each byte of malformed UTF-8 becomes U+FFFD,
// each lone surrogate '?'. A byte order mark is a character like any other.
std::u16string UTF8ToUTF16(std::string_view utf8);
std::string UTF16ToUTF8(std::u16string_view utf16);
// The text with each byte of malformed UTF-8 replaced by U+FFFD, as text decoded leniently reads.
std::string ReplaceBadUTF8(std::string_view text);
