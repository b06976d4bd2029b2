// The icons of the engine's dialogs: the standard alert icons and icon families of the projects
// and the engine's resources.
#pragma once

#include "platform/gui/dialogs/dialogs.h"

// Draws an icon item centred in its rectangle: ids 0 to 2 are the stop, note and caution icons of
// the desktop's theme, other ids icon families found as project icons are; nothing for an id that
// names no icon. A user item draws what its resource dialog chose for it (nothing elsewhere).
void drawdialogitem(DialogRef dialog, DialogItemIndex item, DialogItemType kind, SInt16 resourceid, const Rect* box);
