// Small evaluators of argument lists: comma-separated expressions joined into one text, a colour
// given as three numbers, and a keyword given as a word or an expression.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/core/draw/qdtypes.h"

struct hier;
struct atom;
struct fred;

// The texts of the comma-separated expressions joined by single commas, in a new handle; *count
// covers the tokens used, commas included. 0 or the evaluation's error (nothing is left then).
short listonewh(hier* context, atom* tokens, const char* text, Handle vars, long* count, Handle* out);
// The same as a temporary text value (the empty text on an error).
short listonewfred(hier* context, atom* tokens, const char* text, Handle vars, long* count, fred* value);
// Three numbers 0-255, each scaled to 16 bits (c × 257, so 255 is full intensity): 0, 2 for
// other than three parts, 39 for a missing comma, 209 for a number out of range, or an error.
short getRGBColor(hier* context, atom* tokens, const char* text, Handle vars, long* count, RGBColor* colour);
// The keyword token the word (or the expression's text) names; 4 for none.
SInt16 getoken(hier* context, atom* tokens, const char* text, Handle vars, long* count);
