// What the palette windows call of the window properties: declared here with the signature that
// module gives it, and defined by it (tests bring doubles).
#pragma once

#include "platform/gui/windows.h"

// Whether the script wants the window visible (its latent visibility); 0 for a null or dead
// window or one without the property.
SInt16 getwindowlatentvis(WindowRef window);
