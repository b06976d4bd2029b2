// The argument forms the function families share: one operand (the F of X, F of X, F(X)), a
// parenthesised list of full expressions, and the atom positions those forms read.
#pragma once

#include <string>

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;
struct objread;

// Index of the function word: 1 after a leading `the`, else 0.
long funword(const atom* atoms);

// Where the argument of `the F of X`, `F of X` or `F(X)` starts: at 3, 2, or at the parenthesis
// (1) with *paren set; 5 for `the` without `of`, 49 for none of the three.
short formstart(const atom* atoms, long* at, bool* paren);

// One operand: `the F of X` (error 5 without `of`), `F of X`, or `F(X)` with the parenthesis
// read as part of the operand (error 49 otherwise). The operand is one factor, made a temporary
// that the caller owns; *used runs from the first atom through the operand. With `full` the
// operand is a whole expression and a parenthesised one must close (error 88).
short operandform(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value,
                  bool full = false);

// Form C: `the F of OBJ`, `F of OBJ` or `F(OBJ)` with the object reference read by scanobj into
// the descriptor, which the caller releases with writeobj; a parenthesised one must close (88,
// the descriptor released then). *used runs from the first atom through the reference.
short objectform(hier* context, atom* atoms, const char* source, Handle variables, long* used, objread* descriptor);

// `F(A, B, ...)`: from `least` to `most` full expressions separated by commas, then `)`. Error 49
// without `(` right after the first atom, 39 for fewer than `least` arguments, 88 without the
// closing `)`. On success args[0..*count) hold temporaries the caller releases; on failure
// nothing is left to release. *used runs through the `)`.
short argumentlist(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* args,
                   int least, int most, int* count);
void releasearguments(fred* args, int count);

// One full expression at atoms[*at], converted: a whole number, a number, a truth value or its
// text. *at moves past the expression; the conversion's error is returned.
short readlongarg(hier* context, atom* atoms, const char* source, Handle variables, long* at, SInt32* out);
short readdoublearg(hier* context, atom* atoms, const char* source, Handle variables, long* at, double* out);
short readboolarg(hier* context, atom* atoms, const char* source, Handle variables, long* at, bool* out);
short readtextarg(hier* context, atom* atoms, const char* source, Handle variables, long* at, std::string* out);
