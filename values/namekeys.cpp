// Name keys: the 32-bit key that every lookup by name compares before the name itself.
#include "values/namekeys.h"

#include <array>
#include <bit>
#include <initializer_list>

#include "platform/core/memory.h"
#include "store/objectrecords.h"
#include "values/strings.h"

namespace {

// Weight of each byte in the key: letters of either case their place in the alphabet, accented Mac
// Roman letters the weight of their base letter, digits their own weights, everything else 0.
constexpr std::array<UInt8, 256> transformtable = [] {
  std::array<UInt8, 256> table{};
  for (int c = 'A'; c <= 'Z'; ++c) table[std::size_t(c)] = UInt8(c - 'A' + 1);
  for (int c = 'a'; c <= 'z'; ++c) table[std::size_t(c)] = UInt8(c - 'a' + 1);
  auto weigh = [&table](std::initializer_list<int> bytes, UInt8 weight) {
    for (int c : bytes) table[std::size_t(c)] = weight;
  };
  weigh({128, 129, 135, 136, 137, 138, 139, 140, 174, 190, 187, 203, 204}, 1);  // A
  weigh({130, 141}, 3);                                                       // C
  weigh({131, 142, 143, 144, 145}, 5);                                        // E
  weigh({146, 147, 148, 149}, 9);                                             // I
  weigh({132, 150}, 14);                                                      // N
  weigh({133, 151, 152, 153, 154, 155, 175, 191, 188, 205, 206, 207}, 15);    // O
  weigh({134, 156, 157, 158, 159}, 21);                                       // U
  constexpr std::array<UInt8, 10> digits = {27, 28, 29, 30, 31, 17, 24, 26, 10, 22};
  for (int d = 0; d < 10; ++d) table[std::size_t('0' + d)] = digits[std::size_t(d)];
  return table;
}();

}  // namespace

void getkey(ConstStr255Param name, UInt32* key) {
  UInt32 k = UInt32(name[0]) << 7;
  for (int i = 1; i <= name[0]; ++i) k = std::rotl(k ^ transformtable[name[i]], 5);
  *key = k;
}

short findprop(Handle list, SInt16* index, ConstStr255Param name) {
  if (!list) return 0;
  UInt32 key = 0;
  getkey(name, &key);
  const auto count = SInt16(GetHandleSize(list) / Size(sizeof(uprop)));
  for (SInt16 i = 0; i < count; ++i) {
    const uprop& entry = reinterpret_cast<const uprop*>(*list)[i];
    if (entry.key != key) continue;
    Str255 stored;
    handtostring(entry.name, stored);
    if (myequalstring(stored, name)) {
      *index = i;
      return 1;
    }
  }
  return 0;
}
