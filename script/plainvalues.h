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

// `a op b` of a number operator over plain operands up to the expression's end, whose first operand
// at t is read (its number x), made into a new temporary as expression makes it; *count is 3. The
// right operand is a number or a variable token. False, with nothing made, where the operator or
// the right operand is not plain, or the right operand's slot would not fit the stack.
[[gnu::always_inline]] inline bool plainpairvalue(double x, atom* t, const char* text,
                                                 const memorylayer::blockrecord* table, long* count, fred* value) {
  const SInt16 op = t[1].token;
  double y = 0;
  if (!isnumberoperator(op) || mainglobals.exprdepth + 2 >= kExprSlots - 1 || !plainnumberat(t + 2, text, table, &y)) {
    return false;
  }
  *count = 3;
  if (isarithmetic(op)) return doubletonewfred(arithmeticresult(op, x, y), value) == 0;
  return booltonewfred(numbersordered(op, x, y), value) == 0;
}

// Whether expression would get past its checks of the slot depth and the slot block. The plain
// forms, which call nothing that recurses, need no check of the stack besides.
[[gnu::always_inline]] inline bool plainslotroom() {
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
  if ((t->token != tknumber && t->token != tkvariable) || !plainslotroom() || mainglobals.exprdepth + 2 >= kExprSlots - 1) {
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

// plainargumentvalue for an argument of more than one token: `a op b` of plain operands. Out of
// line, as the binding of every argument would otherwise hold its registers.
bool plainpairargument(atom* t, const char* text, Handle vars, long* count, fred* value);

// A call's argument at t, up to its comma or parenthesis, made as expression would make it where
// it is a plain operand or `a op b` of plain operands, without expression's frame; *count is its
// tokens. False, with nothing made, for any other argument.
[[gnu::always_inline]] inline bool plainargumentvalue(atom* t, const char* text, Handle vars, long* count,
                                                     fred* value) {
  const SInt16 next = t[1].token;
  if (next == tkcomma || next == tkrightparen) {
    *count = 1;
    return plainoperandvalue(t, text, vars, value);
  }
  return plainpairargument(t, text, vars, count, value);
}
