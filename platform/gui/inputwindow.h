// The input window: a composition no document shows inline shows here, and its confirmed text
// arrives as key presses. Inside the platform layer only.
#pragma once

#include <string_view>

// Shows the composed text in the floating window near the front window; empty text hides it.
void ShowInputWindowText(std::u16string_view composed);
// Posts the bytes as key presses, one a byte, as typing them would.
void TypeConfirmedBytes(std::string_view bytes);
