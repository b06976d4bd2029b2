// The plain operands and orderings, read in place where expression would read them alike: in line
// in their callers (the evaluator's plain forms, the binding of a call's arguments, the runner's
// conditions), which read one for every argument and every `if`.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/exprstack.h"
#include "script/numberoperators.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/fred.h"
#include "values/variables.h"

// The number of a number or variable token read in place, as the operator path would read it
// after making it a temporary: a number token whose number is kept, or a variable holding an
// integer or a real and no handle (whose copy would allocate). False for any other operand.
template <typename Table>  // the variable table's handle, or its block found once for several reads
[[gnu::always_inline]] inline bool plainnumberat(atom* t, const char* text, Table vars, double* out) {
  if (t->token == tknumber) {
    if (t->link != 0) return false;
    *out = t->number;
    return true;
  }
  const fred* v = variablevalue(t, text, vars);
  return v != nullptr && v->texthand == nullptr && heldnumber(v, out);
}

// A plain operand made a temporary as the operator path makes it, where that allocates nothing:
// a variable whose value holds no handle, or a number token whose number is kept. False for any
// other operand, with nothing made. An expression of that one token is this.
inline bool plainoperandvalue(atom* t, const char* text, Handle vars, fred* value) {
  if (t->token == tkvariable) {
    const fred* found = variablevalue(t, text, vars);
    if (found == nullptr || found->texthand != nullptr) return false;
    *value = *found;
    return copyfred(value) == 0;
  }
  if (t->token != tknumber || t->link != 0) return false;
  return doubletonewfred(t->number, value) == 0;
}

// Whether expression would get past its checks of the slot depth and the slot block. The plain
// forms, which call nothing that recurses, need no check of the stack besides.
[[gnu::always_inline]] inline bool plainroom() {
  return mainglobals.exprdepth <= kExprSlots - 2 && exprslots() != nullptr;
}

// `a < b` (any of the four orderings) between two numbers or variables holding numbers, up to the
// expression's end, whose truth expression would make: *holds and *count (3), with no value made.
// False, with nothing changed, for any other expression and wherever expression would not read it
// so (or would answer an error).
inline bool plainordering(atom* t, const char* text, Handle vars, long* count, bool* holds) {
  const SInt16 op = t[1].token;
  if (!isordering(op) || (t[2].token != tknumber && t[2].token != tkvariable) ||
      intokenrange(t[3].token, operatortokens)) {
    return false;
  }
  // As expression's plain forms read it: its left operand in place, its right one with no slot.
  if ((t->token != tknumber && t->token != tkvariable) || !plainroom() || mainglobals.exprdepth + 2 >= kExprSlots - 1) {
    return false;
  }
  const memorylayer::blockrecord* table = memorylayer::liverecord(vars);  // found once for both operands
  double x = 0;
  double y = 0;
  if (!plainnumberat(t, text, table, &x) || !plainnumberat(t + 2, text, table, &y)) return false;
  *holds = numbersordered(op, x, y);
  *count = 3;
  return true;
}
