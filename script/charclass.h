// Character classes of script text: one class for each byte of Mac Roman.
#pragma once

#include <array>
#include <initializer_list>

#include "platform/core/mactypes.h"

enum : UInt8 {
  ccblank = 0,
  ccoperator = 1,
  ccquote = 2,
  ccdigit = 3,  // the digits and the full stop
  ccletter = 4,
  ccendofline = 5,
  ccendoftext = 6,
  cccontinuation = 7,  // ¬ joins the next line to this one
  ccother = 8,
};

inline constexpr std::array<UInt8, 256> tokentable = [] {
  std::array<UInt8, 256> table{};
  auto set = [&table](int from, int to, UInt8 cls) {
    for (int c = from; c <= to; ++c) table[c] = cls;
  };
  set(0, 255, ccblank);
  set('A', 'Z', ccletter);
  set('a', 'z', ccletter);
  set(128, 159, ccletter);
  for (int c : std::initializer_list<int>{'_', 167, 174, 175, 190, 191, 216}) table[c] = ccletter;
  set(203, 207, ccletter);
  set('0', '9', ccdigit);
  table['.'] = ccdigit;
  for (int c : std::initializer_list<int>{'&', '(', ')', '*', '+', ',', '-', '/', '<', '=', '>', '^', 173, 178, 179}) table[c] = ccoperator;
  table['"'] = ccquote;
  table[13] = ccendofline;
  table[0] = ccendoftext;
  table[194] = cccontinuation;
  for (int c : std::initializer_list<int>{8, '!', '#', '$', '%', '\'', ':', ';', '?', '@', '[', '\\', ']', '`', '{', '|', '}', '~', 176, 177, 192,
                193})
    table[c] = ccother;
  set(160, 166, ccother);
  set(168, 172, ccother);
  set(180, 189, ccother);
  set(195, 202, ccother);
  set(208, 215, ccother);
  return table;
}();
