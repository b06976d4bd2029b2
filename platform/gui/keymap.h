// Keys as the engine sees them: the key code by US keyboard position and the character in the
// keyboard script's encoding.
#pragma once

#include "platform/core/textencoding.h"

struct MacKey {
  UInt8 keyCode;
  UInt8 charCode;  // 0 when the key gives no one-byte character of the keyboard's encoding
};

// A toolkit key (its key number), the first character of its text (0 when none) and whether it
// came from the keypad. Keys with no code of their own get key code 0. The character is in the
// encoding of the keyboard script where that has a one-byte code for it, else in Mac Roman.
MacKey MacKeyFor(int toolkitKey, char32_t text, bool keypad, ScriptCode keyScript = smRoman);

// The code of a modifier key (command, shift, caps lock, option, control and their right-hand
// keys), 0xFF for any other key.
UInt8 MacModifierKeyCode(int toolkitKey);
// The code of the key with that X11 key code on a PC keyboard, 0xFF for none.
UInt8 MacKeyCodeForX11(UInt8 keycode);

// The function-key character every F key gives.
constexpr UInt8 kFunctionKeyCharacter = 0x10;
