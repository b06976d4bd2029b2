// Argument form C, apart from the other forms: only the functions that take an object reach the
// object references through it.
#include "commands/funforms.h"
#include "commands/functions.h"
#include "script/atom.h"
#include "script/tokens.h"
#include "store/objref.h"

short objectform(hier* h, atom* t, const char* text, Handle vars, long* used, objread* d) {
  long at = 0;
  bool paren = false;
  if (const short err = formstart(t, &at, &paren)) return err;
  if (paren) ++at;  // the reference starts inside the parenthesis
  long count = 0;
  if (const short err = scanobj(h, t + at, text, vars, &count, d); err != 0) return err;
  if (paren) {
    if (t[at + count].token != tkrightparen) {
      writeobj(d);
      return kFunErrCloseExpected;
    }
    ++count;
  }
  *used = at + count;
  return 0;
}
