// insert script and remove script over the script slot sets of the message path.
#include "commands/scriptslotcommands.h"

#include "script/atom.h"
#include "script/hier.h"
#include "script/scriptslots.h"
#include "script/tokens.h"
#include "store/objread.h"
#include "store/objref.h"

namespace {

constexpr short kErrUnexpected = 2, kErrNoOf = 5, kErrNoFrom = 46, kErrNoInto = 114;
constexpr SInt16 tkeditor = 2061, tkfront = 11125;

// [editor] front|back: the slot set (editor adds 1, back adds 2), -1 for other words.
short slotsetnamed(const atom* at) {
  short set = 0;
  if (at->token == tkeditor) {
    set = 1;
    ++at;
  }
  if (at->token == tkback) return short(set + 2);
  return at->token == tkfront ? set : -1;
}

}  // namespace

short lowusing(hier* context, atom* atoms, const char* source, Handle variables, short mode) {
  if (atoms[0].token == tkall) {  // all scripts from ...
    if (atoms[2].token != tkfrom) return kErrNoFrom;
    const short set = slotsetnamed(atoms + 3);
    if (set < 0) return kErrUnexpected;
    killusings(set, context);
    return 0;
  }
  if (atoms[1].token != tkof) return kErrNoOf;
  objread d{};
  long used = 0;
  if (const short err = scanobj(context, atoms + 2, source, variables, &used, &d)) return err;
  const atom* at = atoms + 2 + used;
  short err = 0;
  if (at->token != (mode == kInsertScript ? tkinto : tkfrom)) err = mode == kInsertScript ? kErrNoInto : kErrNoFrom;
  const short set = err == 0 ? slotsetnamed(at + 1) : 0;
  if (err == 0 && set < 0) err = kErrUnexpected;
  if (err == 0) usingscript(set, context, &d, mode);
  writeobj(&d);
  return err;
}
