// The play command: the word after play chooses the player.
#include "media/sound/playcommand.h"

#include "commands/statementparts.h"
#include "media/sound/playroutes.h"
#include "media/sound/soundqueue.h"
#include "media/sound/soundwords.h"
#include "properties/windowrestriction.h"
#include "script/atom.h"

namespace {

constexpr short kErrNotAvailable = 124;

using player = short (*)(hier*, atom*, const char*, Handle);

// A null entry in playhooks becomes error 124 here, so complay can pass the hooks on unchecked.
short route(player play, hier* context, atom* atoms, const char* source, Handle variables) {
  return play ? play(context, atoms, source, variables) : kErrNotAvailable;
}

}  // namespace

// Each player receives the atoms from the word after play, not from play itself.
short complay(hier* context, atom* atoms, const char* source, Handle variables) {
  atom* word = atoms + 1;
  switch (word->token) {
    case tkpoof: return route(playhooks.playpoof, context, word, source, variables);
    case tkpics:
      // The restriction is tested before the hook, so a restricted window gets its own error even
      // if no picture player is installed.
      if (windowrestricted()) return kErrRestrictedCommand;
      return route(playhooks.playpics, context, word, source, variables);
    // Accepted without doing anything, unless the window is restricted.
    case tkstep: return windowrestricted() ? kErrRestrictedCommand : 0;
    case tkmovie: return route(playhooks.playmovie, context, word, source, variables);
    case tkfilm: return route(playhooks.playfilm, context, word, source, variables);
    // Any other word begins a sound statement, so playsound does its own reading and error
    // reporting.
    default: return playsound(context, word, source, variables);
  }
}
