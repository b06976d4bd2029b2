// Str255 calls: decimal text of numbers, Mac Roman comparison, copying; the region's number format.
#include "platform/core/pstring.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

#include "platform/core/macroman.h"
#include "platform/core/memory.h"

namespace {

// Folds a byte as a comparison asks: diacritics stripped unless they count, then upper case
// unless case counts.
unsigned char foldForCompare(unsigned char byte, bool caseSensitive, bool stripDiacritics) {
  if (stripDiacritics) byte = MacRomanStripDiacritic(byte);
  return caseSensitive ? byte : MacRomanUpper(byte);
}

int compareFolded(std::string_view a, std::string_view b, bool caseSensitive, bool stripDiacritics) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = foldForCompare(static_cast<unsigned char>(a[i]), caseSensitive, stripDiacritics);
    const auto y = foldForCompare(static_cast<unsigned char>(b[i]), caseSensitive, stripDiacritics);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The locale's separator text (in the locale's own character set) as one Mac Roman byte; an empty
// text, or one Mac Roman cannot hold, gives the fallback. Spaces used for grouping become the
// no-break space.
char separatorAsMacRoman(const char* text, const char* codeset, char fallback) {
  if (text == nullptr || *text == '\0') return fallback;
  const std::string_view value(text);
  if (value.size() == 1 && static_cast<unsigned char>(value[0]) < 0x80) return value[0];
  if (codeset == nullptr || std::strcmp(codeset, "UTF-8") != 0) return fallback;
  if (value == "\u202F" || value == "\u2009" || value == "\u00A0") return '\xCA';
  std::string converted;
  if (!UTF8ToMacRoman(value, &converted) || converted.size() != 1) return fallback;
  return converted[0];
}

// Reads a numeric separator of the locale the environment names for LC_NUMERIC, without changing
// the process's own locale.
char regionSeparator(nl_item item, char fallback) {
  const locale_t region = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (region == static_cast<locale_t>(0)) return fallback;
  const char result = separatorAsMacRoman(nl_langinfo_l(item, region), nl_langinfo_l(CODESET, region), fallback);
  freelocale(region);
  return result;
}

}  // namespace

void NumToString(long number, Str255 out) {
  char digits[32];
  const auto written = std::to_chars(std::begin(digits), std::end(digits), number);
  SetPascal(out, std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
}

void StringToNum(ConstStr255Param text, long* number) {
  const std::string_view bytes = PascalView(text);
  std::size_t pos = 0;
  bool negative = false;
  if (pos < bytes.size() && (bytes[pos] == '-' || bytes[pos] == '+')) negative = bytes[pos++] == '-';
  // Unsigned arithmetic makes the wrap-around on overflow well defined.
  unsigned long value = 0;
  for (; pos < bytes.size() && bytes[pos] >= '0' && bytes[pos] <= '9'; ++pos) value = value * 10 + (bytes[pos] - '0');
  *number = static_cast<long>(negative ? 0UL - value : value);
}

Boolean EqualString(ConstStr255Param a, ConstStr255Param b, Boolean caseSensitive, Boolean diacSensitive) {
  return compareFolded(PascalView(a), PascalView(b), caseSensitive, !diacSensitive) == 0;
}

short RelString(ConstStr255Param a, ConstStr255Param b, Boolean caseSensitive, Boolean diacSensitive) {
  const int primary = compareFolded(PascalView(a), PascalView(b), caseSensitive, true);
  if (primary != 0 || !diacSensitive) return static_cast<short>(primary);
  return static_cast<short>(compareFolded(PascalView(a), PascalView(b), caseSensitive, false));
}

void CopyCStringToPascal(const char* src, Str255 dst) {
  SetPascal(dst, src == nullptr ? std::string_view() : std::string_view(src, strnlen(src, 255)));
}

std::string_view PascalView(ConstStr255Param s) {
  return std::string_view(reinterpret_cast<const char*>(s + 1), s[0]);
}

void SetPascal(Str255 dst, std::string_view bytes) {
  const std::size_t length = std::min<std::size_t>(bytes.size(), 255);
  // memmove: the source may lie inside the destination. An empty view may have no data at all.
  if (length > 0) std::memmove(dst + 1, bytes.data(), length);
  dst[0] = static_cast<unsigned char>(length);
}

namespace {
// Made when the program starts, as the system's own resources are there before it runs.
const Handle numberFormat = NewHandleClear(2);
}  // namespace

Handle GetIntlResource(short theID) {
  if (theID != 0 || numberFormat == nullptr) return nullptr;
  // Read again on every call, so the record follows the environment's locale.
  (*numberFormat)[0] = regionSeparator(RADIXCHAR, '.');
  (*numberFormat)[1] = regionSeparator(THOUSEP, ',');
  return numberFormat;
}
