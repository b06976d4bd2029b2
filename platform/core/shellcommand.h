// Shell commands: a command line run by /bin/sh -c in a process group of its own, its standard
// output read to the end.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/mactypes.h"

enum : OSErr { kShellUnavailable = -1 };

// Runs the command and waits for it to end. With `readoutput` its standard output is appended to
// *output, else it is discarded. Its standard input is empty. `poll` runs about once a tick while
// the command runs; when it answers nonzero the command's process group is killed and that
// answer is returned. kShellUnavailable when the shell cannot be started, else 0.
OSErr RunShellCommand(std::string_view command, bool readoutput, std::string* output, const std::function<short()>& poll);
