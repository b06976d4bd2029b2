// The table between locale strings ("en_US") and Windows language identifiers, for both RTF
// directions.
//
// Entry i stands for the primary language i + 1; the k-th region suffix of an entry (from 1) is
// its sublanguage k, and an identifier is (sublanguage << 10) | primary.
#pragma once

#include "platform/core/mactypes.h"

#include <array>
#include <string>
#include <string_view>

struct RTFLanguage {
  std::string_view code;                          // empty for a primary language without one
  std::string_view regions;  // the region suffixes in order, between "|"; empty: none
};

inline constexpr std::size_t kLanguageTableSize = 121;
extern const std::array<RTFLanguage, kLanguageTableSize> kLanguageTable;

// The 1-based position of the suffix among the entry's regions; 0 when it is not one.
SInt32 RTFRegionIndex(const RTFLanguage& language, std::string_view region);

// 0 when none. A locale without a region gives the primary identifier alone; one whose language
// part is empty gives 0.
SInt32 MapMacLocaleStringToWindowsLangID(std::string_view locale);

// The locale string of a Windows language identifier: the language code, with the region
// suffix of its sublanguage when it has one; empty for an unknown primary language.
std::string MapWindowsLangIDToMacLocaleString(UInt16 id);
