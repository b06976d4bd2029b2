// The keyboard's modifier keys as they are held now.
#pragma once

#include "platform/core/mactypes.h"

// Modifier bits: the Ctrl key stands for command, Alt for option and the Super key for control,
// the way desktop shortcuts on this system use them.
enum : UInt32 { cmdKey = 0x100, shiftKey = 0x200, alphaLock = 0x400, optionKey = 0x800, controlKey = 0x1000 };

// The modifier keys held now; 0 without an application object.
UInt32 GetCurrentKeyModifiers();
