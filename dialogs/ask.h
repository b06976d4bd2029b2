// The ask command: a text from the user into `it`, plainly, as a password, or as the name of a
// new file; its list, icon and instrument forms.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// ask [password | file] <prompt> [with <default>] [at <point>] [without cancel]
//   [hide extension | show extension]   (the file form only)
// ask list …, ask icon …, ask instrument <prompt> [with <number>]
// Cancelling empties `it` and puts result text 1 into `the result`; OK empties the result. The
// password form answers with the typed text's name key in signed decimal: a value to compare,
// not a secret.
short comask(hier* context, atom* atoms, const char* source, Handle variables);
// The entry dialog (kind other than 1) or the save dialog (kind 1): *answer holds the default
// on entry and the text on return. 1 for OK, 2 for cancel; the save dialog always answers 1, with
// an empty name for cancel.
short runask(short kind, ConstStr255Param prompt, Str255 answer, short h, short v, Str255 name, bool password,
             SInt16* volume, SInt32* folder);
// The same for externals: the result text gets result text 1 when cancelled (the answer is then
// empty) or the chosen name of the save dialog; a password answer becomes its key in decimal.
short xask(short kind, ConstStr255Param prompt, Str255 answer, short h, short v, Str255 resulttext, bool password,
           SInt16* volume, SInt32* folder);
