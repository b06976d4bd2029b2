// The fatal path of store and cache errors: the alert that names the error, then the end of the program.
//
// Code to string of list 1001: 100 → 1, 101 → 2, 102 → 3, 103 → 4, 104 → 5, 105 → 6, 116 → 116,
// 1006 → 24, 1007 → 30, -41 and -108 → 7, -43 → 12, -192 → 8, -36 → 10, -33 → 9, -39 → 11;
// any other non-zero code → 13, with the code's number text as the parameter ^0.
#pragma once

#include "platform/core/mactypes.h"

constexpr short kFatalStrings = 1001;
constexpr short kUnnamedFatal = 13;  // the string for a code the table does not name

// The string of list 1001 that reports the code (13 for a code the table does not name).
short fatalstring(SInt32 code);
// 0 gives 0. Any other code releases the offscreen world, shows the fatal alert and ends the
// program: it never returns.
SInt32 checkerr(SInt32 code);
// Shows string n of list 1001 (with the current parameter texts), frees the global state and ends
// the process.
[[noreturn]] void dofatal(short n);
