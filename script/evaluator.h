// The expression evaluator: operands, operators by precedence over the slot stack, and the fast
// path for a op b.
//
// Every operation takes the running script's compiled-script record (may be null), the tokens at
// the first one to read, the script text the tokens point into and the running handler's
// variable table (may be null). Every operand is evaluated, left to right, before any operator
// is applied: neither `and` nor `or` short-circuits.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// The expression at the tokens into a new temporary; *count is the number of tokens covered. On
// failure the value holds nothing to release and the stack depth is as it was on entry.
short expression(hier* context, atom* tokens, const char* text, Handle variables, long* count, fred* value);
// One operand; 16 when it is a word that names nothing (no variable of that name).
short factor(hier* context, atom* tokens, const char* text, Handle variables, long* count, fred* value);
// factor, except that a word naming nothing becomes its own text.
short anyfact(hier* context, atom* tokens, const char* text, Handle variables, long* count, fred* value);
// Exactly a number or variable token, one of + - * /, and a number or variable token: adds 3 to
// *count and gives the unrounded double. 1 (nothing done) when the tokens have another shape.
short miniexpression(hier* context, atom* tokens, const char* text, Handle variables, long* count, fred* value);
// 1 when the tokens begin with `field`, or `card`/`bkgnd` followed by `field`.
short isfieldcont(const atom* tokens);
