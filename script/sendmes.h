// Handler calls and message dispatch: sendmes (declared with the send kinds in
// script/messagesend.h) finds a message's handler along a message path and calls it; a message
// no script handles goes to the externals and then to the built-in command or function.
#pragma once

#include "platform/core/mactypes.h"

// How a script text is stored: 0 plain (also a null handle or a text under 8 bytes), 2 or 3
// protected by form word 0 or all ones, -1 protected in another form.
short securescript(Handle script);

// The tag word that opens a protected script text, followed by its 32-bit form word.
inline constexpr UInt32 kProtectedScriptTag = 0x004B5650;  // NUL 'K' 'V' 'P'

// Gives the evaluator its route to sendmes for user function calls; called once at start-up.
void installmessagesender();
// Forgets when updates were last drawn, so that the next send draws them and reads the clock: for
// a run that starts afresh, as a test does after another paced with a long interval.
void resetupdatepacing();
