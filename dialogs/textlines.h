// Text lines of the dialogs: how many lines a text wraps to in a box, and one return-ended line
// read from a text.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/gui/dialogs/dialogs.h"

// The lines of the text in the system font at the rectangle's width less 2 pixels each side, laid
// out as dialog texts are drawn; the port keeps the system font. The empty text is one line.
long getlines(ConstStr255Param text, Rect box);
// The lines of a dialog item's text at its own width.
long itemlines(DialogRef dialog, DialogItemIndex item);
// The characters from *text to the first return or NUL into destination (the first 255 of a
// longer line, setting *truncated when given); *text is left on that return or NUL. 1 when a
// return ended the line, 0 at the NUL.
short collectoreturn(const char** text, Str255 destination, Boolean* truncated);
