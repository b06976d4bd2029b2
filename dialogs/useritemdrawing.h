// What the user items of resource dialogs draw: a script's picture, text or erased area
// (PdialogRTdialoguseraction) or one of the six box styles.
#pragma once

#include "platform/gui/dialogs/dialogs.h"

// The user item's drawing as its resource dialog last chose it; nothing for other dialogs.
void drawresourceuseritem(DialogRef dialog, DialogItemIndex item);

// The scripted drawing, read from the item's variable: "e" erases the item's area, "t" draws the
// text after the backslash, "p" the picture whose id follows, kept in proportion with ",p".
void PdialogRTdialoguseraction(DialogRef dialog, DialogItemIndex item);
void PdialogRTdrawBox(DialogRef dialog, DialogItemIndex item);
void PdialogRTdrawDblLine(DialogRef dialog, DialogItemIndex item);
void PdialogRTdrawGrayLine(DialogRef dialog, DialogItemIndex item);
void PdialogRTdrawModalBox(DialogRef dialog, DialogItemIndex item);
void PdialogRTdrawGrayBox(DialogRef dialog, DialogItemIndex item);
void PdialogRTdrawGrayLineBox(DialogRef dialog, DialogItemIndex item);

// Where a picture of that frame is drawn in the box, keeping its proportions: the full width
// with the height cut and centred vertically when the picture is the wider, else the full height
// with the width cut and centred horizontally.
Rect proportionalbox(const Rect& frame, const Rect& box);
