// What the engine calls of the platform's windows and controls, in one place for the window style
// code; the theme window background is not in the window layer yet and is declared here with the
// signature that layer will give it (tests bring a double).
#pragma once

#include "platform/gui/controls.h"
#include "platform/gui/screens.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"

OSStatus SetThemeWindowBackground(WindowRef window, SInt16 brush, Boolean update);
