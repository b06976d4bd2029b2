// Mac Roman character tables: Unicode of the high half, reverse lookup, case and diacritic folding.
#include "platform/core/macroman.h"

#include "platform/core/utf.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Unicode of Mac Roman bytes 0x80-0xFF (0xDB is the euro sign, 0xF0 the private-use logo).
constexpr std::array<char16_t, 128> kHighHalf = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,  // 80-87
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,  // 88-8F
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,  // 90-97
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,  // 98-9F
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,  // A0-A7
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,  // A8-AF
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,  // B0-B7
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,  // B8-BF
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,  // C0-C7
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,  // C8-CF
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,  // D0-D7
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,  // D8-DF
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,  // E0-E7
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,  // E8-EF
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,  // F0-F7
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,  // F8-FF
};

// One entry of the reverse table: sorting moves entries away from their byte order, so each
// carries its byte along with its code point.
struct CodeToByte {
  char16_t code;
  unsigned char byte;
};

// The high half sorted by code point, for the reverse lookup.
constexpr std::array<CodeToByte, 128> kByCode = [] {
  std::array<CodeToByte, 128> table{};
  // The index gives the byte: entry 0x4A of the high half, 0x00A0, is paired with 0xCA and sorts
  // to the front as the smallest code.
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = {kHighHalf[i], static_cast<unsigned char>(0x80 + i)};
  std::sort(table.begin(), table.end(), [](CodeToByte a, CodeToByte b) { return a.code < b.code; });
  return table;
}();
// In sorted order equal codes would be neighbours, so comparing adjacent entries finds any
// duplicate. With one, the lookup would answer the same byte for two, and the round trip would
// break.
static_assert(std::adjacent_find(kByCode.begin(), kByCode.end(),
                                 [](CodeToByte a, CodeToByte b) { return a.code == b.code; }) == kByCode.end(),
              "every high byte has its own code point");

// Lower-case letter -> upper-case letter, for the letters outside ASCII that have both cases.
constexpr std::pair<unsigned char, unsigned char> kUpperPairs[] = {
    {0x87, 0xE7}, {0x88, 0xCB}, {0x89, 0xE5}, {0x8A, 0x80}, {0x8B, 0xCC}, {0x8C, 0x81}, {0x8D, 0x82},
    {0x8E, 0x83}, {0x8F, 0xE9}, {0x90, 0xE6}, {0x91, 0xE8}, {0x92, 0xEA}, {0x93, 0xED}, {0x94, 0xEB},
    {0x95, 0xEC}, {0x96, 0x84}, {0x97, 0xEE}, {0x98, 0xF1}, {0x99, 0xEF}, {0x9A, 0x85}, {0x9B, 0xCD},
    {0x9C, 0xF2}, {0x9D, 0xF4}, {0x9E, 0xF3}, {0x9F, 0x86}, {0xBE, 0xAE}, {0xBF, 0xAF}, {0xCF, 0xCE},
    {0xD8, 0xD9},
};

// Accented letter -> its base letter, keeping the case.
constexpr std::pair<unsigned char, char> kBaseLetters[] = {
    {0x80, 'A'}, {0x81, 'A'}, {0x82, 'C'}, {0x83, 'E'}, {0x84, 'N'}, {0x85, 'O'}, {0x86, 'U'}, {0x87, 'a'},
    {0x88, 'a'}, {0x89, 'a'}, {0x8A, 'a'}, {0x8B, 'a'}, {0x8C, 'a'}, {0x8D, 'c'}, {0x8E, 'e'}, {0x8F, 'e'},
    {0x90, 'e'}, {0x91, 'e'}, {0x92, 'i'}, {0x93, 'i'}, {0x94, 'i'}, {0x95, 'i'}, {0x96, 'n'}, {0x97, 'o'},
    {0x98, 'o'}, {0x99, 'o'}, {0x9A, 'o'}, {0x9B, 'o'}, {0x9C, 'u'}, {0x9D, 'u'}, {0x9E, 'u'}, {0x9F, 'u'},
    {0xAF, 'O'}, {0xBF, 'o'}, {0xCB, 'A'}, {0xCC, 'A'}, {0xCD, 'O'}, {0xD8, 'y'}, {0xD9, 'Y'}, {0xE5, 'A'},
    {0xE6, 'E'}, {0xE7, 'A'}, {0xE8, 'E'}, {0xE9, 'E'}, {0xEA, 'I'}, {0xEB, 'I'}, {0xEC, 'I'}, {0xED, 'I'},
    {0xEE, 'O'}, {0xEF, 'O'}, {0xF1, 'O'}, {0xF2, 'U'}, {0xF3, 'U'}, {0xF4, 'U'},
};

using ByteMap = std::array<unsigned char, 256>;

// The starting point of both folding maps: a byte that their pair lists leave out maps to itself.
constexpr ByteMap identityMap() {
  ByteMap map{};
  for (std::size_t i = 0; i < map.size(); ++i) map[i] = static_cast<unsigned char>(i);
  return map;
}

// ASCII letters are folded by arithmetic, the others from the pairs: 0x8E (e acute) becomes 0x83.
// A letter without a listed capital, such as 0xA7 (sharp s), stays as it is.
constexpr ByteMap kUpper = [] {
  ByteMap map = identityMap();
  for (unsigned char c = 'a'; c <= 'z'; ++c) map[c] = static_cast<unsigned char>(c - 'a' + 'A');
  for (auto [lower, upper] : kUpperPairs) map[lower] = upper;
  return map;
}();

// Case survives here: 0x8E becomes 'e' and 0x83 becomes 'E', so ignoring both accent and case
// takes MacRomanUpper as well. Ligatures such as 0xAE are not listed and stay whole.
constexpr ByteMap kStripped = [] {
  ByteMap map = identityMap();
  for (auto [accented, base] : kBaseLetters) map[accented] = static_cast<unsigned char>(base);
  return map;
}();

// Converts characters delivered by next() one by one; an unmappable or malformed one either fails
// the whole conversion or, when lossy, becomes '?'.
template <typename Text, typename Next>
bool convertToMacRoman(Text text, Next next, bool lossy, std::string* out) {
  // The text is built apart from *out, which is assigned only after the last character, so a
  // failed conversion leaves the caller's string untouched.
  std::string result;
  result.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    // next must move pos forward even over a malformed sequence, or the lossy loop would not end.
    const char32_t code = next(text, &pos);
    // Malformed input and characters without a Mac Roman byte both become -1 here, so the two
    // lines below treat them alike.
    const int byte = code == kBadSequence ? -1 : MacRomanFromUnicode(code);
    if (byte < 0 && !lossy) return false;
    result.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  *out = std::move(result);
  return true;
}

}  // namespace

char32_t UnicodeFromMacRoman(unsigned char byte) {
  return byte < 0x80 ? char32_t(byte) : char32_t(kHighHalf[byte - 0x80]);
}

// ASCII maps to itself; other codes are found by binary search in kByCode.
int MacRomanFromUnicode(char32_t code) {
  if (code < 0x80) return static_cast<int>(code);
  // The table holds 16-bit codes, so nothing above 0xFFFF can match.
  if (code > 0xFFFF) return -1;
  const auto found = std::lower_bound(kByCode.begin(), kByCode.end(), code,
                                      [](CodeToByte entry, char32_t wanted) { return entry.code < wanted; });
  // lower_bound stops at the first code not below the wanted one, which may be a different
  // character: for 0x0100 it stops at 0x0131, and the equality test turns that into -1.
  return found != kByCode.end() && found->code == code ? found->byte : -1;
}

std::string MacRomanToUTF8(std::string_view macRoman) {
  std::string result;
  // Only a first estimate: a high byte takes two or three bytes in UTF-8, as 0xDB (U+20AC) takes
  // three, and the string grows as needed.
  result.reserve(macRoman.size());
  for (char c : macRoman) appendUTF8(&result, UnicodeFromMacRoman(static_cast<unsigned char>(c)));
  return result;
}

std::u16string MacRomanToUTF16(std::string_view macRoman) {
  std::u16string result;
  result.reserve(macRoman.size());
  // Each code in the table fits one UTF-16 unit, so the cast loses nothing and the result has as
  // many units as the input has bytes.
  for (char c : macRoman) result.push_back(static_cast<char16_t>(UnicodeFromMacRoman(static_cast<unsigned char>(c))));
  return result;
}

bool UTF8ToMacRoman(std::string_view utf8, std::string* out) {
  return convertToMacRoman(utf8, nextUTF8, false, out);
}

bool UTF16ToMacRoman(std::u16string_view utf16, std::string* out) {
  return convertToMacRoman(utf16, nextUTF16, false, out);
}

std::string UTF8ToMacRomanLossy(std::string_view utf8) {
  std::string result;
  // The answer can be ignored, since a lossy conversion has no failing path and so always fills
  // result.
  convertToMacRoman(utf8, nextUTF8, true, &result);
  return result;
}

unsigned char MacRomanUpper(unsigned char byte) { return kUpper[byte]; }

unsigned char MacRomanStripDiacritic(unsigned char byte) { return kStripped[byte]; }

bool MacRomanEqualCaseless(std::string_view a, std::string_view b) {
  // Folding maps one byte to one byte, so texts of different lengths can't be equal.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (MacRomanUpper(static_cast<unsigned char>(a[i])) != MacRomanUpper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
