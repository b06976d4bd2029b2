// The answer command: a question with up to three buttons, or a chooser of files, folders,
// volumes, pictures or programs; the answer goes into `it`.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// answer [file | folder | volume | picture [file]] <prompt> [with <b1> [, <b2> [, <b3>]]]
//   [of type … | of extension …] [at <point>] [without cancel]
// The buttons stand left to right in the order written; the last is the default, the one before
// it the cancel button. The name of the button pressed goes into `it`; `the result` stays empty.
short comanswer(hier* context, atom* atoms, const char* source, Handle variables);
// The dialogs of the statement: kind 0 the button dialog with count buttons b1..b3 (the
// result is the item pressed: 1 the last button written, 2 the one before it, 3 the first);
// kinds 1-4 the choosers (1 when something was chosen, name, volume and folder filled).
short runanswer(short kind, short count, ConstStr255Param b1, ConstStr255Param b2, ConstStr255Param b3, short h,
                short v, Str255 name, SInt16* volume, SInt32* folder);
// The button dialog for externals: count 0 is one button with the engine's OK label; centred on
// the main screen.
short xanswer(ConstStr255Param prompt, short count, ConstStr255Param b1, ConstStr255Param b2, ConstStr255Param b3);
