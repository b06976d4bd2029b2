// Operands the value commands read straight from the tokens when they need no evaluation: the
// fast paths of add, subtract, multiply, divide and put, which end as the full readings would.
#pragma once

#include <string_view>

#include "platform/core/mactypes.h"

struct atom;
struct fred;

// Whether the full reading of an expression of `operands` operands would go past the evaluator's
// own checks (stack room, slot depth, the slot block): a fast path taken there would hide their
// errors.
bool plainroom(Handle variables, long operands = 1);
// A number literal already converted, or a variable holding a number.
bool plainnumber(atom* token, const char* source, Handle variables, double* number);
// The own record of the variable a variable token names, when it holds a number (an integer or a
// real); null otherwise.
fred* plainnumbervariable(atom* token, const char* source, Handle variables);
// The number such a record holds.
double numberheld(const fred* value);
// The text of an operand read with no value made, as the full reading would make it text: a
// quoted literal closed by its quote or a variable holding text, where it lies; a constant, or a
// variable holding a number, boolean or up/down value, written into `scratch`. False for any other
// operand, and for a number whose text would need a handle of its own.
bool plaintext(atom* token, const char* source, Handle variables, StringPtr scratch, std::string_view* text);
// The own record of the variable a variable token names (null when there is none), whose value
// is text in its handle: the container a put before or after edits in place.
fred* plaintextvariable(atom* token, const char* source, Handle variables);
