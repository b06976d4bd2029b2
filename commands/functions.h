// The built-in function dispatch: one entry for every function word, the handler shape the
// families share, and the errors they have in common.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// Every function handler: the running script's record, the atoms at the function word (or at a
// `the` before it), the text the atoms index, the running handler's variables, out the atoms the
// call used, out the new value. 0 and a filled value, or a positive script error number (the
// value then holds nothing to release).
using funhandler = short (*)(hier* context, atom* atoms, const char* source, Handle variables, long* used,
                             fred* value);

// Evaluates the built-in function phrase at the tokens (at the function word or a `the` before
// it) into a new value; *used covers the phrase. 0 or a script error number (positive ones are
// recorded).
short sysfun(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);

// Puts sysfun behind the evaluator's built-in function route.
void installfunctionhooks();

// The answer for a token that names no built-in function: 41.
short neverfunproc();

// Errors shared by the function families.
enum : short {
  kFunErrBadWord = 2,
  kFunErrOfExpected = 5,
  kFunErrCommaExpected = 39,
  kFunErrNotFunction = 41,
  kFunErrParenExpected = 49,
  kFunErrMath = 56,
  kFunErrCloseExpected = 88,
  kFunErrNotAvailable = 124,
  kFunErrRestricted = 176,
  kFunErrOutOfRange = 209,
};
