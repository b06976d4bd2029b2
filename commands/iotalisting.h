// One line each for the objects embedded in a field's text, as describe and `the objects` list them.
#pragma once

#include <string>

#include "platform/core/mactypes.h"

struct objread;

// Appends a line for each iota of the descriptor's field: with the mode `list` "KIND id ID", with
// `what` the word objects "KIND\tNUMBER\tID\tNAME", else "KIND\tNUMBER\tNAME\tID"; a text or image
// link's line goes on with a tab, its target, a tab and (a text link's only) its text. 0, or 37
// when no text record can be made for the field.
short addiotas(const objread& d, std::string* out, SInt16 mode, SInt16 what);
