// The two-operand operators of expressions and the equality of two values.
#pragma once

#include "platform/core/mactypes.h"
#include "script/tokens.h"

struct fred;

// Binding strength of an operator token (8 binds tightest, only 8 associates to the right);
// 0 for the tokens that do nothing in operator position. In line: read at every operator.
inline short operatorprecedence(SInt16 token) {
  switch (token) {
    case tkpower: return 8;
    case tkmult: case tkdivide: case tkdiv: case tkmod: return 7;
    case tkplus: case tkminus: return 6;
    case tkconcat: case tkcatspace: return 5;
    case tklessthan: case tkgreaterthan: case tklessequal: case tkgreaterequal:
    case tkcontains: case tkisin: case tkisnotin: case tkstarts: case tkends: return 4;
    case tkis: case tkisnot: return 3;
    case tkiswithin: case tknotwithin: return 2;
    case tkand: return 1;
    default: return 0;
  }
}

// Whether an operator waiting with precedence `waiting` is applied before one of `incoming` is
// read: it binds at least as tightly, save a power after a power, which waits.
[[gnu::always_inline]] inline bool appliesbefore(short waiting, short incoming) {
  return waiting >= incoming && !(incoming == 8 && waiting == 8);
}

// Applies the operator: the result replaces the left value; the right value is left to its
// owner. 0 or a script error number (conversions 9, 12, 15; 3 for a point or rectangle text
// without enough numbers; 37 short of memory).
short operate(fred* left, SInt16 op, fred* right);


// 1 when the values are equal by the rule of `=`: numbers within 1e-13, texts apart from case.
short fredisfred(fred* a, fred* b);
