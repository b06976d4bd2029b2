// Base64 text of bytes (standard alphabet, "=" padding), as property lists and preferences keep them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The value of a base64 digit of the standard alphabet, or kNotBase64.
constexpr std::uint8_t kNotBase64 = 0xFF;
std::uint8_t base64digitvalue(char c);

// The bytes as base64 text, padded with "=" to a multiple of four characters.
std::string encodebase64(std::string_view bytes);

// Decodes base64 text into *bytes. Padding may be left off, but where present it must complete
// the last group of four; any other character (white space included) refuses the whole text.
bool decodebase64(std::string_view text, std::string* bytes);
