// Child programs: a shell command line run by /bin/sh -c, or a program run with fixed arguments,
// each in a process group of its own with its standard output read to the end (and, for a
// program fed on its standard input, its errors and exit status too).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/mactypes.h"

enum : OSErr { kShellUnavailable = -1 };

// Runs the command and waits for it to end. With `readoutput` its standard output is appended to
// *output, else it is discarded. Its standard input is empty. `poll` runs about once a tick while
// the command runs; when it answers nonzero the command's process group is killed and that
// answer is returned. kShellUnavailable when the shell cannot be started, else 0.
OSErr RunShellCommand(std::string_view command, bool readoutput, std::string* output, const std::function<short()>& poll);

// Runs the program (a path) with those arguments, no shell between, and reads all it writes to
// standard output; the same results as RunShellCommand with no poll.
OSErr RunProgram(const std::string& program, const std::vector<std::string>& arguments, std::string* output);

// What a fed program left: its standard output and error, and its exit status (128 + the signal
// when a signal ended it).
struct ProgramRun {
  std::string output;
  std::string errors;
  int status = 0;
};

// Runs the program (a path) with the argument vector (its first word the program's own name), no
// shell between, writing `input` to its standard input and reading both its outputs. `poll` as
// for RunShellCommand. When the outputs grow beyond `limit` bytes the process group is killed and
// the answer is memFullErr. kShellUnavailable when it cannot be started, else 0.
OSErr RunProgramWithInput(const std::string& program, const std::vector<std::string>& argv, std::string_view input,
                          size_t limit, const std::function<short()>& poll, ProgramRun* run);
