// Calls of built-in functions that need no message send.
#pragma once

#include "externals/codepresence.h"
#include "script/atom.h"
#include "script/evalroutes.h"
#include "script/scriptroutes.h"
#include "script/statementplan.h"
#include "script/tokens.h"
#include "shell/globals.h"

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
