// Lookups in the script encodings' character tables, with the reverse maps built on first use.
#include "platform/core/scriptcharacters.h"

#include <algorithm>
#include <bitset>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

// What a table's lists do not answer at once: its lead bytes and the maps back from Unicode.
struct ReverseTable {
  std::bitset<256> leadBytes;
  std::unordered_map<char16_t, UInt16> characters;
  std::unordered_map<std::u16string, UInt16> sequences;
  size_t longestSequence = 0;
};

// The table's sequence units without the unused ones.
std::u16string unitsOf(const ScriptSequence& sequence) {
  std::u16string units(sequence.units.begin(), sequence.units.end());
  units.erase(units.find_last_not_of(u'\0') + 1);
  return units;
}

// Fills the maps of the table: its lead bytes, and its characters and sequences by their units.
void build(const ScriptTable& table, ReverseTable& reverse) {
  std::bitset<256> singles;
  // The lowest code of a character wins, so walking in code order keeps the first.
  for (const ScriptCharacter& c : table.characters) {
    reverse.characters.emplace(c.unit, c.code);
    (c.code < 0x100 ? singles : reverse.leadBytes).set(c.code < 0x100 ? c.code : c.code >> 8);
  }
  for (const ScriptSequence& s : table.sequences) {
    const std::u16string units = unitsOf(s);
    reverse.sequences.emplace(units, s.code);
    reverse.longestSequence = std::max(reverse.longestSequence, units.size());
    (s.code < 0x100 ? singles : reverse.leadBytes).set(s.code < 0x100 ? s.code : s.code >> 8);
  }
  reverse.leadBytes &= ~singles;
}

// A table's maps, built once; a thread that asks while they are built waits for the whole of them.
const ReverseTable& reverseOf(const ScriptTable& table) {
  static std::array<ReverseTable, kScriptTables.size()> reverses;
  static std::array<std::once_flag, kScriptTables.size()> built;
  const size_t index = size_t(&table - kScriptTables.data());
  std::call_once(built[index], [&] { build(table, reverses[index]); });
  return reverses[index];
}

template <typename Entry>
const Entry* findCode(std::span<const Entry> entries, UInt16 code) {
  const auto found =
      std::lower_bound(entries.begin(), entries.end(), code, [](const Entry& e, UInt16 c) { return e.code < c; });
  return found != entries.end() && found->code == code ? &*found : nullptr;
}

}  // namespace

const ScriptTable* ScriptTableOf(UInt32 base) {
  for (const ScriptTable& table : kScriptTables)
    if (table.base == base) return &table;
  return nullptr;
}

bool IsScriptLeadByte(const ScriptTable& table, UInt8 byte) { return reverseOf(table).leadBytes.test(byte); }

int ScriptUnitsOfCode(const ScriptTable& table, UInt16 code, char16_t units[kMaxUnitsPerCode]) {
  const ScriptCharacter* c = findCode(table.characters, code);
  if (!c) c = findCode(table.readOnly, code);
  if (c) {
    units[0] = c->unit;
    return 1;
  }
  if (const ScriptSequence* s = findCode(table.sequences, code)) {
    const std::u16string found = unitsOf(*s);
    std::copy(found.begin(), found.end(), units);
    return int(found.size());
  }
  return 0;
}

int ScriptCodeOfCharacter(const ScriptTable& table, char32_t character) {
  if (character > 0xFFFF) return -1;
  const ReverseTable& reverse = reverseOf(table);
  const auto found = reverse.characters.find(char16_t(character));
  return found == reverse.characters.end() ? -1 : found->second;
}

int ScriptCodeOfSequence(const ScriptTable& table, const char16_t* units, size_t count, UInt16* code) {
  const ReverseTable& reverse = reverseOf(table);
  for (size_t length = std::min(count, reverse.longestSequence); length >= 2; --length) {
    const auto found = reverse.sequences.find(std::u16string(units, length));
    if (found != reverse.sequences.end()) {
      *code = found->second;
      return int(length);
    }
  }
  return 0;
}

SInt16 ScriptByteType(const ScriptTable& table, const UInt8* text, SInt32 offset) {
  SInt32 at = 0;
  while (at < offset) at += IsScriptLeadByte(table, text[at]) ? 2 : 1;
  if (at > offset) return 1;
  return IsScriptLeadByte(table, text[at]) ? -1 : 0;
}
