// Tool tips: the "ToolTip" of the object under the mouse, shown half a second after the mouse
// entered it and gone seven seconds later or at any disturbance.
#pragma once

#include "platform/gui/windows.h"

// Makes the hidden tip for a text (at most 255 characters used), due 30 ticks from now; an empty
// text makes none. A tip already made goes first.
void preparetooltip(ConstStr255Param text);
// Shows a due tip beside the pointer when the mouse is still over the object, removes it 420
// ticks after it was due.
void checktooltip(UInt32 now);
// Removes the tip and redraws the card under it; nothing when there is none.
void cleartooltip();
// Paints the shown tip.
void updatetooltip();
// The tip's window, null when there is none.
WindowRef tooltipwindow();
