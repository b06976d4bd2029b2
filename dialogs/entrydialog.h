// The entry dialog of ask: a prompt over a text field, OK and Cancel.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/mactypes.h"
#include "platform/gui/dialogs/dialogs.h"

// Shows the prompt with *text (Mac Roman) in the field, all selected; a password field shows a
// bullet for each character typed and starts empty. Cancel is there unless `withoutcancel` is
// set. 1 for OK with *text the field's text, 2 for Cancel.
short runentrydialog(std::string_view prompt, std::string* text, bool password, short h, short v);
// Grows dialog 130 for a long prompt (at most 13 lines) and entry text (14 lines together).
void adjustask(DialogRef dialog);
