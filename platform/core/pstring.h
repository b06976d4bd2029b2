// Length-prefixed (Str255) string calls of the platform: numbers as text, comparison, copying, and
// the region's number format.
#pragma once

#include <string_view>

#include "platform/core/mactypes.h"

// Decimal text of a number: an optional minus sign and digits.
void NumToString(long number, Str255 out);
// Reads an optional sign and the digits that follow it (reading stops at the first other byte);
// like the classic call it reports no error: an overflow wraps around (modulo 2^64).
void StringToNum(ConstStr255Param text, long* number);

// Mac Roman comparison. Insensitive forms fold case (MacRomanUpper) or strip diacritics
// (MacRomanStripDiacritic) first. RelString orders by the bytes with diacritics stripped and, when
// diacritics count, breaks ties by the accented bytes, so "a" < "á" < "b"; a prefix orders first.
Boolean EqualString(ConstStr255Param a, ConstStr255Param b, Boolean caseSensitive, Boolean diacSensitive);
short RelString(ConstStr255Param a, ConstStr255Param b, Boolean caseSensitive, Boolean diacSensitive);  // -1, 0, 1

void CopyCStringToPascal(const char* src, Str255 dst);  // cut at 255
std::string_view PascalView(ConstStr255Param s);         // the bytes after the length byte
void SetPascal(Str255 dst, std::string_view bytes);      // cut at 255

// The region's international resource of that number, as the system's number and date formats
// would give it. 0: the number format record, of which the region's decimal point and thousands
// separator (Mac Roman bytes; '.' and ',' by default) are the first two bytes. The handle belongs
// to the layer, as a resource does: read it, never dispose of it. Other numbers: null.
Handle GetIntlResource(short theID);
