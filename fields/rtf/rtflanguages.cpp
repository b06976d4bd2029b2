// Locale strings and Windows language identifiers.
#include "fields/rtf/rtflanguages.h"

#include <algorithm>

// Locale strings and Windows language identifiers are converted into each other by position: an
// entry's place in the table and a suffix's place in its region list are the numbers themselves.
// Entries with an empty code and empty slots between two bars therefore hold places and must stay;
// new entries or regions may not be inserted in the middle. In the "en" list the empty slot is
// number 9, which makes "_BZ" number 10. One function searches the table for a code and a region,
// the other indexes it and counts bars.
const std::array<RTFLanguage, kLanguageTableSize> kLanguageTable = {{
    {"ar", "_SA|_IQ|_EG|_LY|_DZ|_MA|_TN|_OM|_YE|_SY|_JO|_LB|_KW|_AE|_BH|_QA"},
    {"bg", ""},
    {"ca", ""},
    {"zh", "_TW|_CN|_HK|_SG|_MO"},
    {"cs", ""},
    {"da", ""},
    {"de", "_DE|_CH|_AT|_LU|_LI"},
    {"el", ""},
    {"en", "_US|_UK|_AU|_CA|_NZ|_IE|_ZA|_JM||_BZ|_TT|_ZW|_PH|_ID|_HK|_IN|_MY|_SG"},
    {"es", "_ES|_MX|_ES|_GT|_CR|_PA|_DO|_VE|_CO|_PE|_AR|_EC|_CL|_UY|_PY|_BO|_SV|_HN|_NI|_PR"},
    {"fi", ""},
    {"fr", "_FR|_BE|_CA|_CH|_LU|_MC||_RE|_CG|_SN|_CM|_CI|_ML|_MA|_HT"},
    {"he", ""},
    {"hu", ""},
    {"is", ""},
    {"it", "_IT|_CH"},
    {"ja", ""},
    {"ko", ""},
    {"nl", "_NL|_BE"},
    {"no", "-bok_NO|-nyn_NO"},
    {"pl", ""},
    {"pt", "_BR|_PT"},
    {"rm", ""},
    {"ro", "_RO|_MD"},
    {"ru", ""},
    {"sh", "_HR|.La_YU|.Cy_YU"},
    {"sk", ""},
    {"sq", ""},
    {"sv", "_SE|_FI"},
    {"th", ""},
    {"tr", ""},
    {"ur", ""},
    {"id", ""},
    {"uk", ""},
    {"be", ""},
    {"sl", ""},
    {"et", ""},
    {"lv", ""},
    {"lt", ""},
    {"tg", ""},
    {"fa", ""},
    {"vi", ""},
    {"hy", ""},
    {"az", ".La|.Cy"},
    {"eu", ""},
    {"wen", ""},
    {"mk", ""},
    {"st", ""},
    {"ts", ""},
    {"tn", ""},
    {"ven", ""},
    {"xh", ""},
    {"zu", ""},
    {"af", ""},
    {"ka", ""},
    {"fo", ""},
    {"hi", ""},
    {"mt", ""},
    {"se", ""},
    {"gv", ""},
    {"yi", ""},
    {"ms", "_MY|_BN"},
    {"kk", ""},
    {"ky", ""},
    {"sw", ""},
    {"tk", ""},
    {"uz", ".La|.Cy"},
    {"tt", ""},
    {"bn", "_IN|_BD"},
    {"pa", "_IN|.Ar_PK"},
    {"gu", ""},
    {"or", ""},
    {"ta", ""},
    {"te", ""},
    {"kn", ""},
    {"ml", ""},
    {"as", ""},
    {"mr", ""},
    {"sa", ""},
    {"mn", ".Cy|.Mn"},
    {"bo", ""},
    {"cy", ""},
    {"km", ""},
    {"lo", ""},
    {"my", ""},
    {"gl", ""},
    {"kok", ""},
    {"mni", ""},
    {"sd", "_IN|_PK"},
    {"syr", ""},
    {"si", ""},
    {"chr", ""},
    {"iu", ""},
    {"am", ""},
    {"ber", ".Ar|.La"},
    {"ks", ""},
    {"ne", "_NP|_IN"},
    {"fy", ""},
    {"ps", ""},
    {"tl", ""},
    {"div", ""},
    {"", ""},
    {"", ""},
    {"ha", ""},
    {"", ""},
    {"yo", ""},
    {"", ""},
    {"", ""},
    {"", ""},
    {"", ""},
    {"", ""},
    {"ibo", ""},
    {"kau", ""},
    {"om", ""},
    {"ti", "_ET|_ER"},
    {"gn", ""},
    {"haw", ""},
    {"la", ""},
    {"so", ""},
    {"", ""},
    {"pap", ""},
}};

// The first match wins. The "es" list holds "_ES" at 1 and at 3, so searching for it gives 1, and
// an identifier with sublanguage 3 does not survive a round trip.
SInt32 RTFRegionIndex(const RTFLanguage& language, std::string_view region) {
  // Without this test an empty region would match the empty list at position 1.
  if (language.regions.empty()) return 0;
  std::string_view rest = language.regions;
  for (SInt32 index = 1;; ++index) {
    const std::size_t bar = rest.find('|');
    // The whole suffix with its leading separator is compared, so "_C" does not match "_CA". With
    // no bar left, the substring runs to the end, which covers the last region.
    if (rest.substr(0, bar) == region) return index;
    if (bar == std::string_view::npos) return 0;
    rest.remove_prefix(bar + 1);
  }
}

SInt32 MapMacLocaleStringToWindowsLangID(std::string_view locale) {
  if (locale.size() < 2) return 0;
  // At most three lowercase letters form the language, enough for codes such as "kok"; "en_US"
  // stops at the underscore after two.
  std::size_t letters = 0;
  while (letters < 3 && letters < locale.size() && locale[letters] >= 'a' && locale[letters] <= 'z') ++letters;
  // A locale without a lowercase language part would match the table's unnamed entries.
  if (letters == 0) return 0;
  // The region keeps its separator, as the table does: "_US", ".Cy_YU" or "-bok_NO".
  const std::string_view language = locale.substr(0, letters), region = locale.substr(letters);
  const auto entry = std::find_if(kLanguageTable.begin(), kLanguageTable.end(),
                                  [&](const RTFLanguage& l) { return l.code == language; });
  if (entry == kLanguageTable.end()) return 0;
  // Identifiers count from 1: "en" is at index 8, so its primary language is 9.
  const SInt32 primary = SInt32(entry - kLanguageTable.begin()) + 1;
  // Without a region the primary language alone, which reads back as the bare code.
  if (region.empty()) return primary;
  const SInt32 sublanguage = RTFRegionIndex(*entry, region);
  // "en_CA" is region 4, so the result is 4 * 1024 + 9 = 4105. A region the table does not list
  // falls back to sublanguage 1: "bg_BG" gives 1024 + 2 = 1026.
  return ((sublanguage > 0 ? sublanguage : 1) << 10) | primary;
}

std::string MapWindowsLangIDToMacLocaleString(UInt16 id) {
  // The low ten bits are the primary language and the upper six the sublanguage: 1033 splits into
  // 9 and 1, which reads as "en_US".
  const UInt16 primary = id & 0x3FF, sublanguage = UInt16(id >> 10);
  if (primary == 0 || primary > kLanguageTableSize) return {};
  const RTFLanguage& language = kLanguageTable[primary - 1];
  std::string locale(language.code);
  if (sublanguage == 0 || language.regions.empty()) return locale;
  std::string_view rest = language.regions;
  // Skips one region fewer than the sublanguage number. A number past the end of the list gives
  // the bare code, and an empty slot adds nothing, so "en" with sublanguage 9 is just "en".
  for (UInt16 index = 1; index < sublanguage; ++index) {
    const std::size_t bar = rest.find('|');
    if (bar == std::string_view::npos) return locale;
    rest.remove_prefix(bar + 1);
  }
  return locale + std::string(rest.substr(0, rest.find('|')));
}
