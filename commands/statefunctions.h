// Script, search and editing state values: the running handler's parameters, results and error
// position, global names, card histories, the last find, the selection and undo state, tracing
// and the message box text.
#pragma once

#include "platform/core/mactypes.h"

struct fred;

// True for the function tokens of this family.
bool isstatetoken(SInt16 token);
// The value of one of those words, with the running handler's variable table; 0 or an error.
short statevalue(SInt16 token, Handle variables, fred* value);

// The names of the global variables joined by commas; 0 or 37.
short globaltofred(fred* value);
// A card history list (records {u16 length, reference text}) as lines, each ended by a return.
short longstacktofred(Handle list, fred* value);
