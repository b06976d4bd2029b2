// The user-folder file of the desktop (user-dirs.dirs): the value of one of its keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The value of the first line `KEY="value"` of the file's text (spaces allowed before the key and
// around the '='; a byte order mark at the start skipped; carriage returns ignored) that names an
// absolute path, "$HOME" at its start standing for `home`. The path comes back as written.
std::optional<std::string> UserDirsValue(std::string_view text, std::string_view key, std::string_view home);
