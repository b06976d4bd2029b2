// The toolkit's own diagnostics: those that tell a user nothing are dropped, the rest are stamped
// as the engine's diagnostics are.
#pragma once

#include <string_view>

// Whether a toolkit diagnostic says nothing a user can act on: the offscreen platform's notes on
// window features it has no use for, and its default for the runtime folder.
bool UninformativeToolkitMessage(std::string_view message);
// Routes the toolkit's diagnostics through the filter to standard error, one stamped line each.
void InstallToolkitMessageFilter();
