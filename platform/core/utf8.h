// UTF-8 characters: decoding one at a time, encoding, and replacing malformed bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr char32_t kNotUTF8 = 0xFFFFFFFF;

// Decodes the character at *pos and moves past it. A malformed byte (a stray continuation byte, an
// overlong form, a surrogate, a value beyond U+10FFFF, a sequence cut short) gives kNotUTF8 and
// moves one byte on.
char32_t nextutf8(std::string_view text, std::size_t* pos);

// True when the text is the start of a UTF-8 sequence that the end of the text cuts short.
bool isutf8cutshort(std::string_view text);

void appendutf8(char32_t code, std::string* out);

// The text with each malformed byte replaced by U+FFFD, as text decoded leniently reads.
std::string replacebadutf8(std::string_view text);
