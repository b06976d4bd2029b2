// Keyword lookup: the letter tables over the vocabulary, the keyword hash, spellings of tokens.
#include "script/keywords.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "platform/core/memory.h"
#include "script/vocabulary.h"
#include "shell/globals.h"
#include "system/debugmsg.h"
#include "values/strings.h"
#include "values/textcompare.h"

namespace {

constexpr std::size_t kWords = vocabulary.size();

// Vocabulary indices in the order of the letter tables: by initial letter a to z, each letter in
// vocabulary order, so that a token's primary spelling is met before its synonyms.
constexpr auto letterorder = [] {
  std::array<SInt16, kWords> order{};
  std::size_t n = 0;
  for (unsigned char letter = 'a'; letter <= 'z'; ++letter)
    for (std::size_t i = 0; i < kWords; ++i)
      if (lowertable[static_cast<unsigned char>(vocabulary[i].spelling[0])] == letter) order[n++] = SInt16(i);
  return order;
}();

constexpr std::size_t kSpellingBytes = [] {
  std::size_t bytes = 0;
  for (const keyword& k : vocabulary) bytes += 1 + k.spelling.size();
  return bytes;
}();

constexpr auto spellingoffset = [] {
  std::array<UInt16, kWords> offsets{};
  std::size_t at = 0;
  for (std::size_t i = 0; i < kWords; ++i) {
    offsets[i] = UInt16(at);
    at += 1 + vocabulary[i].spelling.size();
  }
  return offsets;
}();

// Every spelling as a length-prefixed string; hashtokens lowers them in place for the rest of the run.
constinit std::array<unsigned char, kSpellingBytes> spellings = [] {
  std::array<unsigned char, kSpellingBytes> bytes{};
  std::size_t at = 0;
  for (const keyword& k : vocabulary) {
    bytes[at++] = static_cast<unsigned char>(k.spelling.size());
    for (char c : k.spelling) bytes[at++] = static_cast<unsigned char>(c);
  }
  return bytes;
}();

static_assert(std::all_of(vocabulary.begin(), vocabulary.end(),
                          [](const keyword& k) { return !k.spelling.empty() && k.spelling.size() <= 255; }));
static_assert(std::is_sorted(vocabulary.begin(), vocabulary.end(),
                             [](const keyword& a, const keyword& b) { return a.token < b.token; }));
static_assert(kSpellingBytes <= 0xFFFF);
// Every spelling begins with a letter a-z, so the letter tables hold the whole vocabulary.
static_assert(std::all_of(vocabulary.begin(), vocabulary.end(), [](const keyword& k) {
  const unsigned char first = lowertable[static_cast<unsigned char>(k.spelling[0])];
  return first >= 'a' && first <= 'z';
}));

// Names of the tokens that have no spelling.
struct internalname {
  SInt16 token;
  std::string_view name;
};
constexpr auto internalnames = std::to_array<internalname>({
    {0, "_endOfLine"},    {1, "_endofhand"},   {2, "_strdata"},     {3, "_numdata"},       {5, "_leftparn"},
    {6, "_rightparn"},    {7, "_variable"},    {1001, "_minus"},    {1003, "_power"},      {1004, "_mult"},
    {1008, "_plus"},      {1009, "_concat"},   {1010, "_catspace"}, {1011, "_lessthan"},   {1012, "_greathan"},
    {1013, "_lessequal"}, {1014, "_greatequal"}, {1016, "_isnotin"}, {1017, "_isin"},      {1022, "_iswithin"},
    {1023, "_notwithin"}, {1025, "_thereis"},  {1026, "_thereisnot"},
});

constexpr auto internalpstrings = [] {
  std::array<std::array<unsigned char, 16>, internalnames.size() + 1> out{};
  for (std::size_t i = 0; i <= internalnames.size(); ++i) {
    std::string_view name = i < internalnames.size() ? internalnames[i].name : std::string_view("unknown");
    out[i][0] = static_cast<unsigned char>(name.size());
    for (std::size_t j = 0; j < name.size(); ++j) out[i][j + 1] = static_cast<unsigned char>(name[j]);
  }
  return out;
}();

const unsigned char* spellingof(std::size_t index) { return &spellings[spellingoffset[index]]; }

SInt32* hashslots() {
  Handle h = mainglobals.keywordhash;
  return h ? reinterpret_cast<SInt32*>(*h) : nullptr;
}

}  // namespace

UInt32 ElfHash(const unsigned char* bytes, unsigned length) {
  UInt32 h = 0;
  for (unsigned i = 0; i < length; ++i) {
    h = (h << 4) + bytes[i];
    const UInt32 g = h & 0xF0000000u;
    if (g != 0) h ^= g >> 24;
    h &= ~g;
  }
  return h;
}

short hashtokens() {
  Handle h = NewHandleClear(kKeywordSlots * Size(sizeof(SInt32)));
  if (!h) return 37;
  mainglobals.keywordhash = h;
  SInt32* slots = hashslots();
  for (SInt16 index : letterorder) {
    unsigned char* s = &spellings[spellingoffset[index]];
    for (int i = 1; i <= s[0]; ++i) s[i] = lowertable[s[i]];
    int slot = int(ElfHash(s + 1, s[0]) % kKeywordBuckets) * 8;
    while (slot <= kKeywordLastSlot && slots[slot] != 0) ++slot;
    if (slot > kKeywordLastSlot) {
      static constexpr unsigned char overflow[] = "\x22!Error! Token hash table overflow!";
      KVDebugMsg(overflow);
      return 1;
    }
    slots[slot] = index + 1;  // 0 marks a free slot
  }
  return 0;
}

SInt16 stringtotoken(const unsigned char* chars, unsigned length) {
  const SInt32* slots = hashslots();
  if (!slots || length == 0 || length > 255) return 4;
  unsigned char word[255];
  for (unsigned i = 0; i < length; ++i) word[i] = lowertable[chars[i]];
  if (word[0] < 'a' || word[0] > 'z') return 4;
  for (int slot = int(ElfHash(word, length) % kKeywordBuckets) * 8; slot <= kKeywordLastSlot; ++slot) {
    if (slots[slot] == 0) return 4;
    const std::size_t index = std::size_t(slots[slot] - 1);
    const unsigned char* s = spellingof(index);
    if (s[0] == length && std::memcmp(s + 1, word, length) == 0) return vocabulary[index].token;
  }
  return 4;
}

const unsigned char* tokentostring(SInt16 token) {
  const auto found = std::lower_bound(vocabulary.begin(), vocabulary.end(), token,
                                      [](const keyword& k, SInt16 t) { return k.token < t; });
  if (found != vocabulary.end() && found->token == token) return spellingof(std::size_t(found - vocabulary.begin()));
  for (std::size_t i = 0; i < internalnames.size(); ++i)
    if (internalnames[i].token == token) return internalpstrings[i].data();
  return internalpstrings[internalnames.size()].data();
}

short getsynonyms(SInt16 token, unsigned char* s) {
  Str255 given;
  std::memcpy(given, s, std::size_t(s[0]) + 1);
  Str255 list;
  list[0] = 0;
  for (SInt16 index : letterorder) {
    if (vocabulary[index].token != token) continue;
    const unsigned char* spelling = spellingof(std::size_t(index));
    if (myequalstring(spelling, given)) continue;
    if (list[0] + 1 + spelling[0] > 255) break;
    list[++list[0]] = ',';
    std::memcpy(list + list[0] + 1, spelling + 1, spelling[0]);
    list[0] = static_cast<unsigned char>(list[0] + spelling[0]);
  }
  std::memcpy(s, list, std::size_t(list[0]) + 1);
  return list[0] > 0 ? 1 : 0;
}
