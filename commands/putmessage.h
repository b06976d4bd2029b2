// The putMessage message that shows the message box's new text.
#pragma once

#include "platform/core/mactypes.h"

// Sends putMessage for the current card (ignoring locked messages); the result of the message.
short sendputmessage();
