// New script handles: the text of a new object's script followed by the 24-byte script trailer.
//
// Trailer: u16 0x0D00 (a return and a NUL), the settings' default script font, size and style
// (i16 each, the words at offsets 4, 6 and 8 of STAT 0), an i16 selection word (0; 11 for
// buttons, 14 for fields), three i16 0, and the editor window's rectangle {60, 20, 322, 492}.
#pragma once

#include "platform/core/mactypes.h"

enum : short { scriptempty = 0, scriptbutton = 1, scriptfield = 2 };

// Kind 0: empty text; 1 and 2: strings 7 and 8 of string list 1000. Null when memory is short.
Handle newscript(short kind);
