// Byte-to-Unicode tables of the two symbol text encodings (33 symbol, 34 dingbats).
#pragma once

#include <array>

// One entry per byte: up to two UTF-16 units, the second 0 when one suffices; {0, 0}: undefined (byte 0 is NUL).
using SymbolTable = std::array<std::array<char16_t, 2>, 256>;

extern const SymbolTable kMacSymbolToUnicode;
extern const SymbolTable kMacDingbatsToUnicode;
