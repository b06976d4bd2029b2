// Reading properties and constants inside expressions: the getter dispatch, user properties and
// the language's named constants.
#pragma once

#include <string_view>

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// The property phrase at the tokens (at `the` when it has one) as a new value; *used covers the
// phrase. 0 or a script error number; a positive one is recorded at the phrase's first token.
short property(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// [the] name of object: a user-defined property of an object.
short userprop(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// The value of a constant token 5001-5037; *used is 1; 42 for any other token.
short constant(const atom* token, long* used, fred* value);
// The text of a constant token whose value is a text, where it lies; false for any other token.
bool constanttext(const atom* token, std::string_view* text);
// Gives the expression evaluator its routes to the property getter and the constants.
void installpropertyhooks();
