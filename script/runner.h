// The statement runner: runs a stretch of a tokenized script statement by statement, carrying out
// the control structures itself and sending every other statement as a message.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// Runs the statements from `first` up to, not including, `end`, in the tokens of the entry's
// script, with the handler's name token, variable table and return slot (null for a command
// handler). 0, a script error number or a control code (script/controlcodes.h).
short runblock(hier* script, atom* name, atom* first, atom* end, Handle variables, fred* returnslot);

// 1 when the token names the running handler: the same keyword, or the same text apart from case.
short sameword(const atom* a, const char* atext, const atom* b, const char* btext);
