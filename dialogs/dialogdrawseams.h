// What repainting behind a running dialog calls of the dialogs of the `dialog` function:
// declared here with the signatures that module gives them, and defined by it (tests bring
// doubles).
#pragma once

#include "platform/gui/windows.h"

// Draws every item of a dialog window into its port.
void DrawDialog(WindowRef dialog);
// Makes item 1 of the dialog its default button.
void setdefault(WindowRef dialog);
