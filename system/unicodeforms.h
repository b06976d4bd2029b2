// Text as code points, read from and written to the byte forms that incoming text comes in: the
// 8-bit encodings (Mac Roman, ASCII, ISO Latin 1, Windows Latin 1) and UTF-8, UTF-16 and UTF-32
// in either byte order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class textform {
  macroman,
  ascii,
  isolatin1,
  windowslatin1,
  utf8,
  utf16be,
  utf16le,
  utf32be,
  utf32le,
};

// The code points of the bytes; none when they are not well-formed in the form (a cut-off
// unit, a bad UTF-8 sequence, a lone surrogate, a value past U+10FFFF, an ASCII byte above 127).
std::optional<std::u32string> decodetext(std::string_view bytes, textform form);
// The bytes of the code points in the form, '?' for each the form cannot hold.
std::string encodetext(std::u32string_view text, textform form);
