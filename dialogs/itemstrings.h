// Item strings: how scripts see a resource dialog's items and change them through variables.
//
// An item string is four letters, a backslash and a text: the kind (u user item, b button, x check
// box, r radio button, c resource control, s static text, e edit text, i icon, p picture, - any
// other), the visibility (v, or i for a hidden item), enabled (e or d) and a state (a button's
// command key or -, s or c for check boxes and radio buttons, - otherwise; user items also take
// a box style, e erase, p picture, t text and z reset, which only scripts write). The text is a
// control's title, a resource control's "minimum,value,maximum", a text item's text cut to 249
// characters, the argument of a user item's state, or nothing.
#pragma once

#include <string>
#include <string_view>

#include "platform/gui/dialogs/dialogs.h"

// The item's string as its current state gives it.
std::string getitemstring(DialogRef dialog, DialogItemIndex item);

// What a user item draws, chosen by its state letter: nothing of its own, the script's picture,
// text or erased area, or one of the six box styles.
enum class useritemdrawing : SInt16 { none, scripted, box, doubleline, grayline, modalbox, graybox, graylinebox };

// Applies a variable's text to the item: a text of four characters or fewer, or one equal to the
// item's own string, leaves it alone. *drawing is a user item's drawing, changed by its state
// letter. True when an edit text's "s" selected its text, so that its variable is to be written
// again from the item.
bool applyitemstring(DialogRef dialog, DialogItemIndex item, std::string_view text, useritemdrawing* drawing);
