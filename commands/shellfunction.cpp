// The shell function: a command line's output as text, its line feeds made returns unless raw.
#include "commands/shellfunction.h"

#include <algorithm>
#include <string>

#include "commands/funforms.h"
#include "commands/functions.h"
#include "commands/inputroutes.h"
#include "platform/core/shellcommand.h"
#include "properties/windowrestriction.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "script/scriptroutes.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/fredtext.h"

namespace {

constexpr SInt16 tkraw = 11280;
constexpr short kErrBadOption = 2;
constexpr short kErrNoShell = 212;

struct shelloptions {
  bool raw = false;
  SInt32 timeout = 1;  // ticks; 0 or less reads nothing
};

// `, raw` and `, TIMEOUT` in either order after the command, then `)`.
short readoptions(hier* h, atom* t, const char* text, Handle vars, long* at, shelloptions* o) {
  bool timed = false;
  while (t[*at].token == tkcomma) {
    ++*at;
    if (t[*at].token == tkraw) {
      o->raw = true;
      ++*at;
      continue;
    }
    // Only raw may follow the timeout: a second timeout is 88 after raw, 2 otherwise.
    if (timed) return o->raw ? short(kFunErrCloseExpected) : kErrBadOption;
    if (const short err = readlongarg(h, t, text, vars, at, &o->timeout)) return err;
    timed = true;
  }
  if (t[*at].token != tkrightparen) return kFunErrCloseExpected;
  ++*at;
  return 0;
}

// Events that come while the command runs wait in the engine's queue; an abort stops it.
short pollwhilerunning() {
  if (inputhooks.queuependingevent) inputhooks.queuependingevent();
  return askabort();
}

}  // namespace

short funshell(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  *used = 1;
  if (t[1].token != tkleftparen) return kFunErrParenExpected;
  if (windowrestricted()) return kFunErrRestricted;
  long at = 2;
  std::string line;
  if (const short err = readtextarg(h, t, text, vars, &at, &line)) return err;
  shelloptions options;
  const short err = readoptions(h, t, text, vars, &at, &options);
  *used = at;
  if (err != 0) return err;
  std::string output;
  // A command line holds no zero byte: the shell would see only what stands before it.
  const std::string commandline = line.substr(0, line.find('\0'));
  const OSErr ran = RunShellCommand(commandline, options.timeout > 0, &output, pollwhilerunning);
  if (ran == kShellUnavailable) return kErrNoShell;
  if (ran != 0) return ran;
  if (!options.raw) std::replace(output.begin(), output.end(), '\n', '\r');
  return charstonewfred(output.data(), long(output.size()), value);
}
