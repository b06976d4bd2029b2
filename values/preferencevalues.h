// Script values read from and written to an application's preferences.
#pragma once

#include <string_view>

#include "platform/core/mactypes.h"

struct fred;

// Releases the value, then makes it a temporary holding the key's value: data and strings as
// handle text (characters without a Mac Roman form become "?"), whole numbers within 32 bits as
// integers, other numbers as doubles, booleans as booleans. No value leaves it released. 1 without
// a value record, 37 when the text cannot be held, else 0.
short CFPreferencesGetAppFredValue(std::string_view key, std::string_view applicationid, fred* value);
// Stores the value under the key (as data of its text when asdata is set) and synchronises the
// preferences; true when they were written.
Boolean CFPreferencesSetAppFredValue(std::string_view key, fred* value, std::string_view applicationid,
                                     short asdata);
