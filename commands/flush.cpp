// The flush command.
#include "commands/flush.h"

#include "commands/navigationstatus.h"
#include "commands/statementparts.h"
#include "render/controlroutes.h"
#include "script/atom.h"
#include "store/objread.h"
#include "store/objref.h"

short comflush(hier* context, atom* atoms, const char* source, Handle variables) {
  objread d{};
  long used = 0;
  if (const short err = scanobj(context, atoms + 1, source, variables, &used, &d)) return err;
  // Once the reference is resolved, errors are gathered in result instead of returned, so the
  // descriptor is released on every path. It stays 0 when the hook is not filled.
  short result = 0;
  if (d.kind != refwindow && d.kind != refspot && d.kind != refcard && d.kind != refbackground)
    result = kErrUnexpectedWord;
  else if (!statementends(atoms[1 + used].token))
    result = kErrWordsLeft;
  else if (d.location.window && controlhooks.flushobject)
    result = controlhooks.flushobject(&d);
  writeobj(&d);
  return result;
}
