// The compact command.
#include "commands/objectcommands.h"
#include "commands/statementparts.h"
#include "commands/writability.h"
#include "script/atom.h"
#include "shell/globals.h"
#include "store/compaction.h"
#include "store/fatal.h"
#include "store/projectrecord.h"
#include "store/storefile.h"

namespace {

constexpr SInt32 kRoomBeyondCopy = 30000;

}  // namespace

short compact(hier*, atom* atoms, const char*, Handle) {
  if (!statementends(atoms[1].token)) return kErrWordsLeft;
  file* f = mainglobals.current.project;
  // The compaction writes a copy of the store beside it first.
  if (f == nullptr || !projectwritable(f, f->header.storelength + kRoomBeyondCopy)) return 0;
  checkerr(compactproject(f));
  f->dirty = 1;
  checkerr(flushstar(f));
  return 0;
}
