// Handle bytes as text for the file services: read, replace, make.
#pragma once

#include "platform/core/mactypes.h"

#include <string>
#include <string_view>

std::string handletext(Handle h);  // empty for a null handle
// Replaces the handle's bytes; false (handle unchanged) when memory is short.
bool sethandletext(Handle h, std::string_view text);
// Null when memory is short.
Handle newhandlewith(std::string_view text);
// Trailing NUL bytes dropped.
std::string withoutnuls(std::string text);
