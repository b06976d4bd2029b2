// Ordering texts as the user's language orders them: the system locale's collation, US English
// under the C locale.
#pragma once

#include <string_view>

// Negative, 0 or positive as the Mac Roman text a sorts before, with or after b.
int CollateMacRoman(std::string_view a, std::string_view b);
