// The texts of the keyStroke and keyInField messages, holding the lead byte of a two-byte
// character until its trail byte arrives.
#pragma once

// Writes the message text for the key into `out` (at least 20 bytes), NUL-terminated; 1 when a
// text was written, 0 when the key is a held lead byte (out left as it was, no message to send).
short keystrokestr(char* out, unsigned char key);
short keyinfieldstr(char* out, unsigned char key);
