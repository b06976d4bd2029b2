// Diagnostic lines for developers on standard error (never shown to the user).
#pragma once

#include "platform/core/mactypes.h"

// Writes the string's characters and a line feed to standard error.
void KVDebugMsg(ConstStr255Param message);
