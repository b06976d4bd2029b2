// Which button of a row of buttons Escape presses.
#pragma once

#include <span>
#include <string>

// The buttons as written (left to right, Mac Roman; the last is the default). A button named
// "Cancel" (any case) is the cancel button wherever it stands, so that the key meant to back out
// never confirms; otherwise the one left of the default, when there are two or more. None under
// `without cancel`. Its 1-based position from the left, 0 for none.
int cancelposition(std::span<const std::string> written, bool withoutcancel);
// The same as a dialog item, items counted from the default (item 1) leftwards; 0 for none.
short cancelitem(std::span<const std::string> written, bool withoutcancel);
