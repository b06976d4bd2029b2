// What the dialogs call of the application shell, filled when the engine's subsystems are joined
// (a hook left empty is skipped), so the dialogs build and test without the shell.
#pragma once

#include "platform/gui/windows.h"

struct dialogshellhooks {
  void (*hiliteone)(WindowRef window, Boolean active) = nullptr;  // a window's active or inactive look
  void (*bringapptofront)(SInt16 allwindows) = nullptr;
};
extern dialogshellhooks dialogshell;
