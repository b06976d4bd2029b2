// The button dialog of answer: a prompt over up to three buttons.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/mactypes.h"
#include "platform/gui/dialogs/dialogs.h"

// Shows the prompt with the buttons left to right (Mac Roman) and waits for one: the rightmost
// is item 1 and the default, the one left of it item 2 and, unless `withoutcancel` is set, the
// cancel button, the leftmost of three item 3. Centred on (h, v), or at the alert position when
// both are −1. The item pressed.
short runbuttondialog(std::string_view prompt, const std::vector<std::string>& buttons, short h, short v);
// Grows dialog 650 for a long prompt: 16 pixels a line past the first, at most 208.
void adjustanswer(DialogRef dialog);
// Places count buttons of those widths (item 1 first) from the right edge less 24, 10 pixels
// apart, 20 high from 40 above the bottom, narrowing them to fit between the margins.
void layoutanswerbuttons(DialogRef dialog, int count, std::array<SInt16, 3> widths);
