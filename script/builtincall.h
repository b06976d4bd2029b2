// Calls of built-in functions that need no message send.
#pragma once

#include "externals/codepresence.h"
#include "script/atom.h"
#include "script/evalroutes.h"
#include "script/scriptroutes.h"
#include "script/statementplan.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/fred.h"

// A function call that nothing answers.
inline constexpr short kErrNotFunction = 41;

// Whether the call is of a built-in function that no script handles, no external code may answer
// and whose computation runs no statement and needs no level of its own: a send would search no
// script and come to the function itself.
[[gnu::always_inline]] inline bool levelfreebuiltin(const atom* message) {
  // The word first: calls of handlers by words of no vocabulary leave at once.
  const bool* levelfree = evalhooks.levelfreefunctions;
  return intokenrange(message->token, functiontokens) && levelfree != nullptr && mainglobals.levelstack != nullptr &&
         levelfree[message->token - functiontokens.first] && unshadowedword(message->token) &&
         !(scripthooks.xlookup && mightfindcode());
}

// The built-in function's value, which replaces what the return slot held.
[[gnu::always_inline]] inline short builtinfunction(hier* path, atom* message, const char* text, Handle vars,
                                                   fred* returnslot) {
  disposfred(returnslot);
  *returnslot = fred{};
  if (evalhooks.sysfun == nullptr) return kErrNotFunction;
  long used = 0;
  return evalhooks.sysfun(path, message, text, vars, &used, returnslot);
}
