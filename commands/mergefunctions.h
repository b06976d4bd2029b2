// Text functions: replace, the [[expression]] templates of merge, and the text of an error number.
#pragma once

#include <string>

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct fred;

// replace(TEXT, FIND, WITH [, START [, COUNT]]).
short funreplace(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// Replaces the text value by its merged form: every [[expression]] by the expression's value
// (inner templates first), every backquote by a double quote. A template that cannot be
// evaluated stays with its inner brackets changed to ?: [?x y?]. Returns 0 or 37 (the value is
// released in every case and holds the result only on 0).
short merge(hier* context, atom* atoms, const char* source, Handle variables, fred* value);
// errorText(N), errorText of N, the errorText of N: the text of script error N with the alert's
// parameter texts in place of ^0 to ^3.
short funerrortext(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value);
// An error text with the alert's parameter texts in place of ^0 to ^3; a caret before any other
// character is dropped with it, and a caret that ends the text is dropped.
std::string fillparamtexts(ConstStr255Param entry);
