// The tokenizer: script text into token records, with handler chains and block links.
#pragma once

#include "platform/core/mactypes.h"

struct hier;

// Cuts a text ending in CR NUL into token records in `tokens` (an existing handle, grown as needed
// and cut to the records made; the last is token 1). With a compiled-script record the handler
// chains, its first-handler fields and the shadowed built-ins are set. 0, or 37 when memory ran out.
short atomize(Handle text, Handle tokens, hier* owner);

// Appends CR NUL to the text (the handle keeps them) and tokenizes it into a new token handle that
// the caller disposes; 0 or 37 (then *tokens may be null).
short tokenize(Handle text, Handle* tokens);
