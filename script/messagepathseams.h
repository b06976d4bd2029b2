// What opening windows calls of the message path: declared here with the signature the message
// path gives it, and defined by it (tests bring doubles).
#pragma once

#include "platform/core/mactypes.h"

// Sends a message to the shared file's script alone; the handler's result, -1000 when none took it.
short sharesend(ConstStr255Param message);
