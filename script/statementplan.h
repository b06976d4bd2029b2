// Decisions about a statement that the runner takes at its first run and keeps in the
// statement's first token, so that later runs skip the reads that took them.
//
// A plan holds while the generation it was taken in is current. Whatever a plan reads that may
// change while the tokens live starts a new generation where it changes. Tokens made anew hold no
// plan: their word for it starts at 0, which no generation is.
#pragma once

#include "platform/core/mactypes.h"
#include "script/atom.h"
#include "script/keywords.h"
#include "script/tokens.h"
#include "shell/globals.h"

namespace statementplans {
// Generations lie between the change counts, which never reach bit 62, and the table layout
// stamps, which have bit 63 set, so that a word holding one is never taken for the others.
inline constexpr UInt64 kFirstGeneration = UInt64(1) << 62;
inline constinit UInt64 generation = kFirstGeneration;
}  // namespace statementplans

// Every plan taken so far stops holding.
inline void dropstatementplans() { ++statementplans::generation; }

// Whether no script handles the command or function token: a script that does marks it while it
// is tokenized, which drops the plans.
inline bool unshadowedword(SInt16 token) {
  const int index = handledtokenindex(token);
  return index >= 0 && mainglobals.handledtokens[index] == 0;
}

// A command statement's plan: its first token is a built-in command word (no drop verdict)
// that no script handles. It is kept in the slot table word, which only tokens of other kinds use
// otherwise (a number token's cached number may hold any bits).
inline bool plannedcommand(const atom* t) {
  return intokenrange(t->token, commandtokens) && t->slottable == statementplans::generation;
}
inline void plancommand(atom* t) { t->slottable = statementplans::generation; }
