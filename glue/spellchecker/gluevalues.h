// Glue values to and from the spell checker's texts and word lists.
#pragma once

#include "glue/glueabi.h"
#include "glue/spellchecker/spellchecker.h"

#include <optional>
#include <string_view>

// The string's text; empty for a null or a value that is not a string.
inline std::u16string_view GlueText(GlueRef string) {
  const uint16_t* units = GlueStringUnits(string);
  return units ? std::u16string_view(reinterpret_cast<const char16_t*>(units), size_t(GlueStringLength(string)))
               : std::u16string_view();
}

// The units of the string from location for length; none unless they lie within it.
inline std::optional<std::u16string_view> GlueSubtext(GlueRef string, int32_t location, int32_t length) {
  const std::u16string_view whole = GlueText(string);
  if (location < 0 || length < 0 || size_t(location) + size_t(length) > whole.size()) return std::nullopt;
  return whole.substr(size_t(location), size_t(length));
}

inline GlueRef GlueStringOf(std::u16string_view text) {
  return GlueStringCreate(reinterpret_cast<const uint16_t*>(text.data()), int32_t(text.size()));
}

// A new array of the words; null when there are none.
inline GlueRef GlueListOf(const SpellWords& words) {
  if (words.empty()) return nullptr;
  GlueRef list = GlueArrayCreate();
  for (const std::u16string& word : words) {
    GlueRef string = GlueStringOf(word);
    GlueArrayAppend(list, string);
    GlueRelease(string);
  }
  return list;
}

// The strings of a list, in order; other elements are left out.
inline SpellWords WordsOfList(GlueRef list) {
  SpellWords words;
  for (int32_t i = 0; i < GlueArrayCount(list); ++i) {
    if (GlueRef element = GlueArrayAt(list, i); GlueKindOf(element) == kGlueString) words.emplace_back(GlueText(element));
  }
  return words;
}
