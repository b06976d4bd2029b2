// The send of a planned command statement, in line in the runner: the common statement is told
// by reads alone and its command function called straight; whatever else goes through
// sendstatement.
#pragma once

#include "externals/codepresence.h"
#include "platform/core/mactypes.h"
#include "platform/core/pollattention.h"
#include "script/atom.h"
#include "script/levels.h"
#include "script/messagesend.h"
#include "script/scripterrors.h"
#include "script/scriptroutes.h"
#include "script/statementplan.h"
#include "script/tokens.h"

struct hier;

namespace statementsendparts {

// Draws pending updates once per polling interval, so that windows stay drawn while scripts run.
// The clock is read at every send while sends are slow; a read that finds the tick where the one
// before left it, with no drawing since, shows the sends between took under a tick together, so
// the next sends, at that pace well inside one tick, go by without a read.
struct updatepacing {
  UInt32 nextick = 0;
  UInt32 lastread = 0;
  int unread = 0;  // sends to go by before the clock is read again
};
extern updatepacing pacing;
// Draws the pending updates when due, reading the clock when the sends paced past have run out.
void serviceupdates();
// The polls every send makes before its delivery, in line while the paced sends last; whether the
// clock was read (and the updates drawn when due).
[[gnu::always_inline]] inline bool pollupdates() {
  if (pacing.unread > 0) {
    --pacing.unread;
    return false;
  }
  serviceupdates();
  return true;
}

// The running level takes the send.
[[gnu::always_inline]] inline void sendat(level* current, hier* path, atom* message, const char* text,
                                          Handle variables, short kind) {
  current->variables = variables;
  current->text = text;
  current->script = path;
  current->current = message;
  current->kind = UInt8(kind);
}

// The speech poll after a send, once the attention word is up.
inline void pollspeech() {
  if (scripthooks.checkspeech && flagraised(scripthooks.soundflag)) scripthooks.checkspeech();
}
[[gnu::always_inline]] inline void aftersend() {
  if (pollattention()) pollspeech();
}

// The command function syscom would call for the command token with no gate on the way, or null.
[[gnu::always_inline]] inline statementcommand ungatedcommand(SInt16 token) {
  const statementcommand* table = scripthooks.ungatedcommands;
  return table == nullptr ? nullptr : table[token - commandtokens.first];
}

}  // namespace statementsendparts

// sendstatement of a planned command statement, in line in the runner's own frame. The common one
// (no external code that may take it, a command function with no gate) is polled and run here,
// as the full send would poll it and run it through syscom; *ranhere says so, and the speech poll
// after it is then the caller's (the full send makes its own).
[[gnu::always_inline]] inline short sendplannedstatement(hier* path, atom* message, const char* text,
                                                         Handle variables, bool* ranhere) {
  using namespace statementsendparts;
  const statementcommand command = ungatedcommand(message->token);
  level* current = currentlevel();
  // The stack's room is not asked again: the runner asked on entry, from the frame this runs in.
  if (command == nullptr || current == nullptr || (scripthooks.xlookup && mightfindcode())) {
    return sendstatement(path, message, text, variables);
  }
  // The polls of the full send, in its order. Drawing the updates may run scripts, which may move
  // the level stack or compile a handler of the word.
  if (pollupdates()) {
    current = currentlevel();
    if (current == nullptr || !plannedcommand(message)) return sendstatement(path, message, text, variables);
  }
  if (const short aborted = pollabort()) {
    posterror(path, message, text);
    return aborted;
  }
  sendat(current, path, message, text, variables, kSendStatement);
  *ranhere = true;
  const short result = command(path, message, text, variables);
  if (result > 0) posterror(path, message, text);
  return result;
}

// sendplannedstatement again for a command whose previous send ran in line with nothing to poll
// after it, the command function it found passed back: the polls the previous send left nothing
// for are not made again, and the token is known to be a command word (a token rewritten in
// place, into a variable, loses its plan with it). False, having sent nothing, where the full
// planned send must take it (the plan dropped, code that may take it, no level, or the clock due).
[[gnu::always_inline]] inline bool sendplannedagain(hier* path, atom* message, const char* text, Handle variables,
                                                    statementcommand command, short* result) {
  using namespace statementsendparts;
  if (message->slottable != statementplans::generation || pacing.unread <= 0 ||
      (scripthooks.xlookup && mightfindcode()) || mainglobals.levelstack == nullptr || mainglobals.levelindex < 0) {
    return false;
  }
  level* current = levelat(mainglobals.levelindex);
  --pacing.unread;
  sendat(current, path, message, text, variables, kSendStatement);
  *result = command(path, message, text, variables);
  if (*result > 0) posterror(path, message, text);
  return true;
}
