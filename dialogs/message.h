// The message alert: one string of a string list, with the current parameter texts in place of ^0 to ^3.
#pragma once

#include <string_view>

#include "platform/core/mactypes.h"

void domessage(short list, short index);
// The same alert with one button of the given text.
void alertstring(short list, short index, std::string_view button);
