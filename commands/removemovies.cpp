// remove movies: a window's movies closed.
#include "commands/removemovies.h"

#include "commands/namedwindow.h"
#include "commands/statementparts.h"
#include "media/movieroutes.h"
#include "script/atom.h"
#include "shell/globals.h"
#include "store/objread.h"

namespace {

constexpr short kErrUnexpected = 2;

void closemovies(WindowRef window) {
  if (window != nullptr && moviehooks.dumpmoovs != nullptr) moviehooks.dumpmoovs(window, true);
}

}  // namespace

short removemovies(hier* context, atom* atoms, const char* source, Handle variables) {
  if (statementends(atoms[0].token)) {
    closemovies(mainglobals.current.window);
    return 0;
  }
  if (atoms[0].token != tkfrom) return kErrWordsLeft;
  namedwindow named{};
  long used = 0;
  if (const short err = readnamedwindow(context, atoms + 1, source, variables, &used, &named)) return err;
  if (named.kind != refwindow) return kErrUnexpected;
  if (!statementends(atoms[1 + used].token)) return kErrWordsLeft;
  closemovies(named.window);
  return 0;
}
