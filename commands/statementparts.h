// Small pieces the command functions share when they read a statement.
#pragma once

#include "platform/core/mactypes.h"
#include "script/tokens.h"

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
