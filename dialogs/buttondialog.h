// The button dialog of answer: a prompt over up to three buttons.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/mactypes.h"

// Shows the prompt with the buttons left to right (Mac Roman) and waits for one: the rightmost
// is item 1 and the default, the one left of it item 2 and, unless `withoutcancel` is set, the
// cancel button, the leftmost of three item 3. Centred on (h, v), or at the alert position when
// both are −1. The item pressed.
short runbuttondialog(std::string_view prompt, const std::vector<std::string>& buttons, short h, short v);
