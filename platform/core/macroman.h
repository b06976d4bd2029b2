// Mac Roman, the engine's 8-bit character set: conversion to and from Unicode, case and accent folding.
#pragma once

#include <string>
#include <string_view>

// Mac Roman <-> Unicode, exact round trip of all 256 bytes.
char32_t UnicodeFromMacRoman(unsigned char byte);
int MacRomanFromUnicode(char32_t code);  // -1 when Mac Roman has no such character
std::string MacRomanToUTF8(std::string_view macRoman);
std::u16string MacRomanToUTF16(std::string_view macRoman);

// Unmappable characters (and malformed input): return false and leave *out unchanged.
bool UTF8ToMacRoman(std::string_view utf8, std::string* out);
bool UTF16ToMacRoman(std::u16string_view utf16, std::string* out);

// Lossy form for display and file names: unmappable characters become '?'.
std::string UTF8ToMacRomanLossy(std::string_view utf8);

// Folding used by EqualString and RelString: the upper case of a Mac Roman letter (other bytes
// unchanged), and the byte with its diacritic stripped (an accented letter becomes its base letter).
unsigned char MacRomanUpper(unsigned char byte);
unsigned char MacRomanStripDiacritic(unsigned char byte);
// Two Mac Roman texts equal but for case (diacritics count).
bool MacRomanEqualCaseless(std::string_view a, std::string_view b);
