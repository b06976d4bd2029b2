// User properties as plain text, for the window code's own properties ("minimumSize",
// "referenceSize", "anchorData").
#pragma once

#include "platform/core/mactypes.h"

#include <string>

// The text of the property of the list; false when the list is absent or lacks it.
bool userproptext(Handle list, const char* name, std::string* text);
// Defines the property when absent (a new list when there is none) and stores the text as its
// value: false when it cannot be done.
bool setuserproptext(Handle* list, const char* name, const std::string& text);
