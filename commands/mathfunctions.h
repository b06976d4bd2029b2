// Maths, financial and list functions: one-operand maths, annuity and compound, and the
// statistics of a list of numbers.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// abs atan cos exp exp1 exp2 ln ln1 log2 round sin sqrt tan trunc, on one operand.
short funmath(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// annuity(rate, periods) and compound(rate, periods).
short fundual(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// average, max, min and sum of a parenthesised list, or of the list a single value's text holds.
short funlist(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// The statistic named by `function` over comma-separated expressions from the first atom on.
short lowlist(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value,
              SInt16 function);
