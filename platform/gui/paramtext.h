// The Dialog Manager's four parameter texts, which alerts put in place of ^0 to ^3.
#pragma once

#include "platform/core/mactypes.h"

// Sets the four texts; a null argument leaves that text as it is.
void ParamText(ConstStr255Param param0, ConstStr255Param param1, ConstStr255Param param2,
               ConstStr255Param param3);
// Copies text `index` (0 to 3) into out; the empty text for any other index.
void GetParamText(short index, Str255 out);
