// The do command, the line collector it shares with the Apple-event handling, and reset.
#include "commands/docommand.h"

#include <cstring>
#include <string>

#include "commands/statementparts.h"
#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/sendentries.h"
#include "shell/globals.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/runtime.h"

namespace {

// Turns the argument of do into text and feeds it line by line to the script runner, in the
// caller's own context and variables. The collector leaves the cursor on the character that ended
// a line; the loop steps over a return and stops at an empty line, a NUL or the first error. The
// reset command stands apart and puts back shared click or paint state.
constexpr short kErrUnexpected = 2, kErrLineTooLong = 14, kErrNoMemory = 37;
constexpr char kReturn = 13;

}  // namespace

short collectoreturnlong(const char** text, Handle* line, SInt16* truncated) {
  const char* start = *text;
  const char* end = start;
  while (*end != kReturn && *end != 0) ++end;
  long length = long(end - start);
  if (length > kLongestLine) {
    // The rest of a capped line is still consumed: with 10000 characters before the return, 8192
    // are copied and *text moves on to the return, not into the tail.
    length = kLongestLine;
    if (truncated != nullptr) *truncated = 1;
  }
  *line = NewHandle(length);
  if (*line != nullptr && length > 0) std::memcpy(**line, start, size_t(length));
  *text = end;
  return *end == kReturn ? 1 : 0;
}

short comdo(hier* context, atom* atoms, const char* source, Handle variables) {
  fred value{};
  long used = 0;
  if (const short err = expression(context, atoms + 1, source, variables, &used, &value)) return err;
  Handle whole = nullptr;
  fredtotexthand(&value, &whole);
  disposfred(&value);
  if (whole == nullptr) return kErrNoMemory;
  // The text as its own string, NUL at the end, so the walk ends even on a text that holds none.
  std::string text(*whole, size_t(GetHandleSize(whole)));
  DisposeHandle(whole);
  // Gives the last line a terminator too: after a one-line text the collector reports 1, the
  // cursor steps onto the NUL and the loop ends at its first test.
  text.push_back(kReturn);
  const char* at = text.c_str();
  short result = 0;
  for (;;) {
    if (*at == kReturn || *at == 0) break;
    Handle line = nullptr;
    SInt16 truncated = 0;
    const short more = collectoreturnlong(&at, &line, &truncated);
    if (line == nullptr) {
      result = kErrNoMemory;
      break;
    }
    if (truncated != 0) {
      DisposeHandle(line);
      result = kErrLineTooLong;
      break;
    }
    result = meesendlong(line, variables, context);
    DisposeHandle(line);
    if (result != 0 || more == 0) break;
    ++at;
  }
  return result;
}

short comreset(hier*, atom* atoms, const char*, Handle) {
  switch (atoms[1].token) {
    case tkdoubleclicktime:
      mainglobals.lastclicktime = 0;
      return 0;
    case tkpaint:
      if (!statementends(atoms[2].token)) return kErrWordsLeft;
      lowreset();
      return 0;
    default: return kErrUnexpected;
  }
}
