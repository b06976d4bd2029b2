// The message dialogs: one string of a string list, with the current parameter texts in place of
// ^0 to ^3, over an OK button (dialog 100) or the Quit button of a fatal error (dialog 50).
#pragma once

#include "platform/core/mactypes.h"

inline constexpr SInt16 kMessageDialog = 100;
inline constexpr SInt16 kFatalDialog = 50;

// Shows string index of list as item 2 of that dialog and waits for its button; without a
// display the text goes to the console and the run goes on.
void messagedialog(SInt16 dialogid, short list, short index);
void domessage(short list, short index);
