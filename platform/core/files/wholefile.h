// Reading a file whole, and replacing one whole so that a failure never leaves half of it.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

// Appends the file's bytes to *bytes; false with errno set when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string* bytes);

// Writes the bytes to a new file made from `temporaryTemplate` (a path ending in "XXXXXX", in the
// target's folder so that the rename stays on one file system), gives it `mode`, flushes it to
// the disk and renames it over `target`. A crash or a full disk leaves the old file whole; on
// failure the temporary is removed and false answered.
bool ReplaceWholeFile(const std::string& target, std::string temporaryTemplate, std::string_view bytes, mode_t mode);

// The permissions a file that replaces `path` keeps: those of the file there, else those a new
// file gets under the umask.
mode_t ReplacementMode(const std::string& path);
