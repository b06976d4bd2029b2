// The texts of the keyStroke and keyInField messages, holding the lead byte of a two-byte
// character until its trail byte arrives, and the key codes of the function keys.
#pragma once

#include <cstddef>

constexpr std::size_t kKeyTextSize = 32;

// Writes the message text for the key into `out` (kKeyTextSize bytes), NUL-terminated; 1 when a
// text was written, 0 when the key is a held lead byte (out left as it was, no message to send).
// The double quote gives `keyStroke quote` and character 0 `keyStroke numToChar(0)`: neither
// can stand between quotes in a statement.
short keystrokestr(char* out, unsigned char key);
short keyinfieldstr(char* out, unsigned char key);

// The function key (1 to 19) whose key code this is, 0 for any other key code.
short functionkeynumber(unsigned char keycode);
