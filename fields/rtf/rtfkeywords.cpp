// The RTF reader's control words and character-set tables.
#include "fields/rtf/rtfkeywords.h"

#include "platform/core/macroman.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

// A constant array pairs each control word with its description; on first use it is turned into a
// map, which FindRTFKeyword searches for the parser. The pointers it returns lead into that map,
// which never changes afterwards, so they stay valid for the rest of the run. Two 128-entry
// tables, indexed by byte minus 0x80, convert the upper half of the Windows and NeXTSTEP character
// sets to Mac Roman. One is written out, the other is computed on its first use and then kept.
struct Entry {
  std::string_view word;
  RTFKeyword description;
};

// The parameter type takes exactly four characters and the terminating NUL, so a shorter or longer
// literal does not compile. That is why "=   " is padded with spaces.
constexpr SInt32 code(const char (&c)[5]) { return SInt32(fourcc(c)); }

// The fields are kind, id, value and forced. The value serves when no number follows the word or
// when the entry is forced: "\fs" gives 24 and "\fs20" gives 20, but "\qc5" still gives "cent".
// Words that set one property in different ways share an id, as "ul" and "ulnone" share 5, where
// "ulnone" forces 0. A new word needs a kind that HandleKeyword knows, as it throws on others.
constexpr auto kKeywords = std::to_array<Entry>({
    // 0: characters
    {"par", {0, 13, 0, false}}, {"cell", {0, 13, 0, false}}, {"sect", {0, 13, 0, false}},
    {"page", {0, 13, 0, false}}, {"column", {0, 13, 0, false}}, {"line", {0, 13, 0, false}},
    {"\n", {0, 13, 0, false}}, {"\r", {0, 13, 0, false}}, {"~", {0, 202, 0, false}},
    {"emspace", {0, 202, 0, false}}, {"enspace", {0, 202, 0, false}}, {"tab", {0, 9, 0, false}},
    {"bullet", {0, 165, 0, false}}, {"emdash", {0, 209, 0, false}}, {"endash", {0, 208, 0, false}},
    {"ldblquote", {0, 210, 0, false}}, {"rdblquote", {0, 211, 0, false}}, {"lquote", {0, 212, 0, false}},
    {"rquote", {0, 213, 0, false}}, {"{", {0, 123, 0, false}}, {"}", {0, 125, 0, false}},
    {"\\", {0, 92, 0, false}},
    // 1: destinations
    {"pict", {1, 0, 0, false}}, {"shppict", {1, 0, 0, false}}, {"panose", {1, 0, 0, false}},
    {"fonttbl", {1, 2, 0, false}}, {"colortbl", {1, 3, 0, false}}, {"info", {1, 4, 0, false}},
    {"title", {1, 5, code("Titl"), false}}, {"subject", {1, 5, code("Subj"), false}},
    {"author", {1, 5, code("Auth"), false}}, {"manager", {1, 5, code("Mngr"), false}},
    {"company", {1, 5, code("Cmpy"), false}}, {"category", {1, 5, code("Ctgy"), false}},
    {"keywords", {1, 5, code("Keyw"), false}}, {"doccomm", {1, 5, code("Cmnt"), false}},
    {"operator", {1, 5, code("Oper"), false}}, {"hlinkbase", {1, 5, code("Hlnk"), false}},
    {"macprintrecord", {1, 6, 0, false}}, {"NeXTGraphic", {1, 7, 0, false}}, {"field", {1, 8, 0, false}},
    {"fldinst", {1, 9, 0, false}}, {"fldrslt", {1, 10, 0, false}},
    {"buptim", {1, 1, 0, false}}, {"comment", {1, 1, 0, false}}, {"creatim", {1, 1, 0, false}},
    {"footer", {1, 1, 0, false}}, {"footerf", {1, 1, 0, false}}, {"footerl", {1, 1, 0, false}},
    {"footerr", {1, 1, 0, false}}, {"footnote", {1, 1, 0, false}}, {"ftncn", {1, 1, 0, false}},
    {"ftnsep", {1, 1, 0, false}}, {"ftnsepc", {1, 1, 0, false}}, {"header", {1, 1, 0, false}},
    {"headerf", {1, 1, 0, false}}, {"headerl", {1, 1, 0, false}}, {"headerr", {1, 1, 0, false}},
    {"printim", {1, 1, 0, false}}, {"nonshppict", {1, 1, 0, false}}, {"revtim", {1, 1, 0, false}},
    {"rxe", {1, 1, 0, false}}, {"stylesheet", {1, 1, 0, false}}, {"tc", {1, 1, 0, false}},
    {"txe", {1, 1, 0, false}}, {"windowcaption", {1, 1, 0, false}}, {"xe", {1, 1, 0, false}},
    {"NeXTHelpMarker", {1, 1, 0, false}},
    // 2: character and paragraph properties
    {"plain", {2, 0, 0, false}}, {"f", {2, 1, 1, false}}, {"fs", {2, 2, 24, false}}, {"b", {2, 3, 1, false}},
    {"i", {2, 4, 1, false}}, {"ul", {2, 5, 1, false}}, {"uldb", {2, 6, 1, false}}, {"ulw", {2, 7, 1, false}},
    {"ulth", {2, 8, 1, false}}, {"uld", {2, 9, 1, false}}, {"uldash", {2, 10, 1, false}},
    {"uldashd", {2, 11, 1, false}}, {"uldashdd", {2, 12, 1, false}}, {"ulwave", {2, 13, 1, false}},
    {"ulnone", {2, 5, 0, true}}, {"strike", {2, 14, 1, false}}, {"striked", {2, 15, 0, false}},
    {"scaps", {2, 16, 1, false}}, {"caps", {2, 17, 1, false}}, {"v", {2, 18, 1, false}},
    {"outl", {2, 19, 1, false}}, {"shad", {2, 20, 1, false}}, {"hcgroup", {2, 70, 1, false}},
    {"embo", {2, 21, 1, false}}, {"impr", {2, 22, 1, false}}, {"cf", {2, 23, 0, false}},
    {"highlight", {2, 24, 0, false}}, {"up", {2, 25, 0, false}}, {"dn", {2, 26, 0, false}},
    {"super", {2, 27, 1, true}}, {"sub", {2, 27, 2, true}}, {"nosupersub", {2, 27, 0, true}},
    {"expnd", {2, 28, 0, false}}, {"expndtw", {2, 28, 0, false}}, {"lang", {2, 29, 0, false}},
    {"pard", {2, 30, 0, false}}, {"qnatural", {2, 31, code("deft"), true}}, {"qc", {2, 31, code("cent"), true}},
    {"ql", {2, 31, code("left"), true}}, {"qr", {2, 31, code("rght"), true}}, {"qj", {2, 31, code("full"), true}},
    {"rtlpar", {2, 32, code("R->L"), true}}, {"ltrpar", {2, 32, code("L->R"), true}}, {"sb", {2, 33, 0, false}},
    {"sa", {2, 34, 0, false}}, {"sl", {2, 35, 0, false}}, {"slmult", {2, 36, 0, false}}, {"li", {2, 37, 0, false}},
    {"ri", {2, 38, 0, false}}, {"fi", {2, 39, 0, false}}, {"tx", {2, 40, 0, false}},
    {"tqr", {2, 41, code("rght"), true}}, {"tqc", {2, 41, code("cent"), true}}, {"tqdec", {2, 41, code("decm"), true}},
    {"tldot", {2, 42, code("DOTS"), true}}, {"tlhyph", {2, 42, code("HYPH"), true}},
    {"tlul", {2, 42, code("UNDL"), true}}, {"tlth", {2, 42, code("THKL"), true}}, {"tleq", {2, 42, code("=   "), true}},
    {"brdrb", {2, 43, 0, false}}, {"brdrth", {2, 44, code("THKL"), true}}, {"brdrdot", {2, 44, code("DTDL"), true}},
    {"keep", {2, 45, 1, true}}, {"keepn", {2, 46, 1, true}}, {"pagebb", {2, 47, 1, true}},
    {"widctlpar", {2, 48, 1, true}}, {"nowidctlpar", {2, 48, 0, true}}, {"noline", {2, 49, 1, true}},
    {"hyphpar", {2, 50, 1, false}},
    // 3: document properties
    {"deff", {3, 51, 0, false}}, {"deflang", {3, 52, 0, false}}, {"deftab", {3, 53, 720, false}},
    {"notabind", {3, 54, 1, false}}, {"paperh", {3, 55, 15840, false}}, {"paperw", {3, 56, 12240, false}},
    {"margt", {3, 57, 1080, false}}, {"margl", {3, 58, 1080, false}}, {"margb", {3, 59, 1080, false}},
    {"margr", {3, 60, 1080, false}}, {"gutter", {3, 61, 0, false}}, {"pgnstart", {3, 62, 1, false}},
    // 4: picture properties
    {"pich", {4, 63, 0, false}}, {"picw", {4, 64, 0, false}}, {"pichgoal", {4, 65, 0, false}},
    {"picwgoal", {4, 66, 0, false}}, {"picscalex", {4, 67, 0, false}}, {"picscaley", {4, 68, 0, false}},
    {"wbitmap", {4, 69, 0, true}}, {"pngblip", {4, 69, 1, true}}, {"jpegblip", {4, 69, 2, true}},
    {"wmetafile", {4, 69, 3, true}}, {"pmmetafile", {4, 69, 4, true}}, {"emfblip", {4, 69, 5, true}},
    {"macpict", {4, 69, 6, true}}, {"dibitmap", {4, 69, 7, true}},
    // 5: character sets
    {"mac", {5, 0, 0, false}}, {"next", {5, 0x0B01, 0, false}}, {"ansi", {5, 0x0500, 0, false}},
    {"pc", {5, 0x0400, 0, false}}, {"pca", {5, 0x0410, 0, false}},
    // 6: font families
    {"froman", {6, 20, 0, false}}, {"fswiss", {6, 21, 0, false}}, {"fmodern", {6, 22, 0, false}},
    // 7: colour components
    {"red", {7, 0, 0, false}}, {"green", {7, 1, 0, false}}, {"blue", {7, 2, 0, false}},
    // 8: special words
    {"bin", {8, 0, 0, false}}, {"'", {8, 1, 0, false}}, {"*", {8, 2, 0, false}},
    // 9: font charset
    {"fcharset", {9, 71, 0, false}},
    // 10: Unicode characters, the count of fallback characters after each, the document's code page
    {"u", {10, 0, 0, false}}, {"uc", {10, 1, 1, false}}, {"ansicpg", {10, 2, 0, false}},
});
// This pins the number of rows, so a line lost or added by accident stops the build; a deliberate
// addition must change the number too. It counts rows, not distinct words.
static_assert(kKeywords.size() == 181);

// The map is built on the first call, not at program start, and the language makes that first
// initialisation thread-safe. Its keys are views of string literals, so they need no storage of
// their own.
const std::map<std::string_view, RTFKeyword>& Dictionary() {
  static const std::map<std::string_view, RTFKeyword> dictionary = [] {
    std::map<std::string_view, RTFKeyword> map;
    // If a word stood in the array twice, the later row would win and the map would hold fewer
    // words than the array has rows.
    for (const Entry& e : kKeywords) map.insert_or_assign(e.word, e.description);
    return map;
  }();
  return dictionary;
}

// Windows Latin 1 bytes 0x80-0x9F as Unicode (0: undefined); 0xA0-0xFF are Latin 1 itself.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The position is the byte minus 0x80: byte 0x80 takes the first value, 0xCA, and 0x81 the second,
// 0xCB. Inserting or removing a value would shift every byte after it.
constexpr std::array<UInt8, 128> kNextStepHigh = {
    0xCA, 0xCB, 0xE7, 0xE5, 0xCC, 0x80, 0x81, 0x82, 0xE9, 0x83, 0xE6, 0xE8, 0xED, 0xEA, 0xEB, 0xEC,
    0x3F, 0x84, 0xF1, 0xEE, 0xEF, 0xCD, 0x85, 0xF4, 0xF2, 0xF3, 0x86, 0x3F, 0x3F, 0xB5, 0x2A, 0xD6,
    0xA9, 0xC1, 0xA2, 0xA3, 0xDA, 0xB4, 0xC4, 0xA4, 0x3F, 0xD5, 0xD2, 0xC7, 0xDC, 0xDD, 0x3F, 0x3F,
    0xA8, 0xD0, 0xA0, 0xE0, 0xE1, 0x7C, 0xA6, 0xA5, 0xE2, 0xE3, 0xD3, 0xC8, 0xC9, 0xE4, 0xC2, 0xC0,
    0x31, 0x60, 0xAB, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xAC, 0x32, 0xFB, 0xFC, 0x33, 0xFD, 0xFE, 0xFF,
    0xD1, 0xB1, 0x3F, 0x3F, 0x3F, 0x88, 0x87, 0x89, 0x8B, 0x8A, 0x8C, 0x8D, 0x8F, 0x8E, 0x90, 0x91,
    0x93, 0xAE, 0x92, 0xBB, 0x94, 0x95, 0x3F, 0x96, 0x3F, 0xAF, 0xCE, 0xBC, 0x98, 0x97, 0x99, 0x9B,
    0x9A, 0xBE, 0x9D, 0x9C, 0x9E, 0xF5, 0x9F, 0x3F, 0x3F, 0xBF, 0xCF, 0xA7, 0x3F, 0xD8, 0x3F, 0x3F};

// The table is filled in three passes, and their order matters: first each byte goes by way of its
// Unicode character, then the look-alikes overwrite some results, and last a fixed list is set to
// "?". A later pass wins over an earlier one.
std::array<UInt8, 128> BuildWindows1252Table() {
  std::array<UInt8, 128> table{};
  for (int b = 0x80; b <= 0xFF; ++b) {
    // Only 0x80-0x9F need the small table. For example 0x93 is index 19, which gives U+201C, while
    // 0xE9 is its own code, U+00E9.
    const char32_t unicode = b < 0xA0 ? kWindows1252High[std::size_t(b - 0x80)] : char32_t(b);
    // Zero marks an undefined byte and must not be looked up as a character, so it is turned into
    // -1, the same result as for a character Mac Roman lacks. Both end as "?".
    const int mac = unicode == 0 ? -1 : MacRomanFromUnicode(unicode);
    table[std::size_t(b - 0x80)] = mac < 0 ? UInt8('?') : UInt8(mac);
  }
  // Letters Mac Roman lacks take a look-alike, or "?".
  constexpr std::pair<UInt8, char> kSubstitutes[] = {{0xA6, '|'}, {0xAD, '-'}, {0xB2, '2'}, {0xB3, '3'},
                                                     {0xB9, '1'}, {0xD7, '*'}, {0xFD, 'y'}};
  // The look-alike replaces whatever the first pass found, so 0xD7 becomes "*" and 0xB9 becomes
  // "1" regardless of the Unicode lookup.
  for (auto [b, c] : kSubstitutes) table[b - 0x80] = UInt8(c);
  // These bytes are "?" even where the first pass had a character to look up: 0x8A stands for
  // U+0160 in the small table but still ends as "?".
  for (UInt8 b : {0x81, 0x8A, 0x8D, 0x8E, 0x8F, 0x90, 0x9A, 0x9D, 0x9E, 0xA4, 0xBC, 0xBD, 0xBE, 0xD0, 0xDD, 0xDE,
                  0xF0, 0xFE})
    table[b - 0x80] = '?';
  return table;
}

}  // namespace

// The whole word must match, with its case: "f" and "fs" are separate entries, and "NeXTGraphic"
// is not found as "nextgraphic". Symbols are looked up as one-character words, such as "'" or "*".
// The result belongs to the dictionary and must not be freed.
const RTFKeyword* FindRTFKeyword(std::string_view word) {
  const auto& dictionary = Dictionary();
  const auto it = dictionary.find(word);
  return it == dictionary.end() ? nullptr : &it->second;
}

// The count comes from the map, so it is the number of distinct words.
std::size_t RTFKeywordCount() { return Dictionary().size(); }

// Bytes below 0x80 are returned unchanged, which also keeps the index within 0 to 127, so every
// byte value is valid input. 0xB2, for example, reaches index 50 and gives "2".
UInt8 Windows1252ToMacRoman(UInt8 byte) {
  static const std::array<UInt8, 128> table = BuildWindows1252Table();
  return byte < 0x80 ? byte : table[byte - 0x80];
}

// The split at 0x80 is the same as in Windows1252ToMacRoman, but the table is a constant and needs
// no building.
UInt8 NextStepLatinToMacRoman(UInt8 byte) { return byte < 0x80 ? byte : kNextStepHigh[byte - 0x80]; }
