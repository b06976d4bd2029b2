// Key dispatch: what a key typed in a card window means (a message to the card or to the open
// field, typing into that field, input for the paint or text-graphic editor, or the message box).
#pragma once

#include "platform/core/mactypes.h"

enum : UInt8 {
  keyenter = 3,
  keybackspace = 8,
  keytab = 9,
  keyreturn = 13,
  keyfunction = 0x10,
  keyleft = 0x1C,
  keyright = 0x1D,
  keyup = 0x1E,
  keydown = 0x1F,
};

// The key datum: character code in the low byte, key code in the high byte. 0 or the result of
// the message sent.
short charcase(SInt16 key);
