// Where a bare image name is looked for, in this order: the current project's folder, the folder
// holding the application (standalones only), the default folder (the desktop at start-up), the
// user's pictures folder, then the extra folder (not for standalones).
#pragma once

#include <string>
#include <string_view>

// The POSIX path of the first file (not folder) of that Mac Roman name in those folders; empty
// when none.
std::string findimagename(std::string_view name);
