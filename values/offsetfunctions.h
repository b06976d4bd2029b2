// The offset and lineOffset functions: offset(pattern, text [, skip]).
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// The function call at the tokens (at the function word, token 3106 offset or 3077 lineOffset)
// into a new integer value; *used covers the call. 49 without "(", 39 without the comma after
// the pattern, 88 without the closing ")", or the error of an argument.
short funoffs(hier* context, atom* tokens, const char* text, Handle variables, long* used, fred* value);
