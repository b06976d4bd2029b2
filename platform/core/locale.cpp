// Locale references: the process-wide table of interned locale strings.
#include "platform/core/locale.h"

#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Interns locale strings in one process-wide table: a linear search finds a string already there,
// a new one goes at the end, and a reference is turned back by indexing. Nothing is removed or
// reordered, which keeps the references already handed out valid.
std::vector<std::string>& localeTable() {
  static std::vector<std::string> table;
  return table;
}

bool validLocaleString(std::string_view s) {
  if (s.empty() || s.size() > kLocaleStringMaxLength) return false;
  for (unsigned char c : s)
    if (c <= 0x20 || c >= 0x7F) return false;
  return true;
}

}  // namespace

OSStatus LocaleRefFromLocaleString(const char* localeString, LocaleRef* locale) {
  if (!localeString || !locale) return paramErr;
  // Look no further than one byte past the longest string, so an unterminated buffer stays safe.
  const std::string_view s(localeString, strnlen(localeString, kLocaleStringMaxLength + 1));
  if (!validLocaleString(s)) return paramErr;
  auto& table = localeTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i] == s) {
      *locale = LocaleRef(i + 1);
      return noErr;
    }
  }
  try {
    // A failed allocation leaves the table as it was, and *locale is not yet written.
    table.emplace_back(s);
  } catch (const std::bad_alloc&) {
    return memFullErr;
  }
  *locale = LocaleRef(table.size());
  return noErr;
}

OSStatus LocaleRefGetPartString(LocaleRef locale, LocalePartMask partMask, UInt32 maxStringLength, char* partString) {
  const auto& table = localeTable();
  if (locale == 0 || locale > table.size() || partMask != kLocaleAllPartsMask || !partString) return paramErr;
  const std::string& s = table[locale - 1];
  // The limit must exceed the length to leave room for the zero: "en_US" has 5 bytes and needs at
  // least 6.
  if (maxStringLength <= s.size()) return kLocalesBufferTooSmallErr;
  std::memcpy(partString, s.c_str(), s.size() + 1);
  return noErr;
}
