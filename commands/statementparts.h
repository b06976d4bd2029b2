// Small pieces the command functions share when they read a statement.
#pragma once

#include "platform/core/mactypes.h"
#include "script/keywords.h"
#include "script/tokens.h"

#include <algorithm>
#include <string_view>

inline constexpr short kErrWordsLeft = 19;
inline constexpr short kErrRestrictedCommand = 175;

// The statement ends at the end of its line (or of the text).
constexpr bool statementends(SInt16 token) { return token == tkendofline || token == tkendoftext; }

// The token n atoms ahead, or the statement's end when it comes first: reading ahead never passes
// the end of the token list.
template <typename Atom>
constexpr SInt16 tokenahead(const Atom* atoms, int n) {
  for (int i = 0; i < n; ++i) {
    if (statementends(atoms[i].token)) return atoms[i].token;
  }
  return atoms[n].token;
}

// The token of the first word of a value's text (a word given by an expression counts as that
// word): 4 when it is no keyword or the text holds no word.
inline SInt16 firstwordtoken(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return tkunknown;
  const std::size_t end = std::min(text.find_first_of(" \t\r\n,", begin), text.size());
  return stringtotoken(reinterpret_cast<const unsigned char*>(text.data() + begin), unsigned(end - begin));
}
