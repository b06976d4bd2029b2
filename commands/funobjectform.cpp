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
  if (t[0].token == tkthe) {
    if (t[2].token != tkof) return kFunErrOfExpected;
    at = 3;
  } else if (t[1].token == tkof) {
    at = 2;
  } else if (t[1].token == tkleftparen) {
    at = 2;
    paren = true;
  } else {
    return kFunErrParenExpected;
  }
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
