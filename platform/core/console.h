// Diagnostic lines on standard error, stamped with the local time.
#pragma once

#include <string>
#include <string_view>

// One line to standard error in a single write: the stamp, the text unchanged, a line feed.
void WriteConsoleLine(std::string_view text);
// The stamp alone: local time as "%b %e %H:%M:%S " with English month names whatever the locale,
// e.g. "Mar  5 09:04:07 ".
std::string ConsoleTimestamp();
