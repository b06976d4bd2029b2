// The script function: `script(FORM, ...)` over the machine's scripting languages.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// Carries out the form named behind `script(` and leaves its answer in the value: 0, or a script
// error (1, 2, 10, 19, 37, 49, 71, 88, 176 in a restricted window for the forms that run, check
// or compile, or an argument's own).
short funscript(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
