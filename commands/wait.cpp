// The wait command: a pause for a time, or until (while) a condition holds.
#include "commands/wait.h"

#include "commands/periodicwork.h"
#include "commands/statementparts.h"
#include "commands/wholenumber.h"
#include "platform/core/clock.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/scriptroutes.h"
#include "values/conversions.h"
#include "values/fred.h"

namespace {

constexpr short kErrUnexpected = 2;
constexpr SInt64 kMicrosecondsPerTick = 16667;
constexpr UInt32 kMediaTicks = 5;  // the sounds and movies are served at most this often

// wait until|while condition: the condition is evaluated anew on every pass.
short waitcondition(hier* context, atom* atoms, const char* source, Handle variables, bool until) {
  for (;;) {
    fred value{};
    long used = 0;
    short err = expression(context, atoms, source, variables, &used, &value);
    SInt16 holds = 0;
    if (err == 0) err = fredtobool(&value, &holds);
    disposfred(&value);
    if (err != 0) return err;
    if (!statementends(atoms[used].token)) return kErrWordsLeft;
    if ((holds != 0) == until) return 0;
    const UInt32 ticks = TickCount();
    if (const short aborted = askabort()) return aborted;
    if (scripthooks.checksound && asksoundplaying()) scripthooks.checksound(ticks);
    flushwhenpending(ticks);
  }
}

short waitmilliseconds(SInt32 n) {
  const SInt64 end = Microseconds64() + SInt64(n) * 1000;
  for (;;) {
    const SInt64 now = Microseconds64();
    if (now >= end) return 0;
    if (n <= 16 || end - now <= kMicrosecondsPerTick) continue;
    flushwhenpending(UInt32(now / kMicrosecondsPerTick));
    servemedia(UInt32(now / kMicrosecondsPerTick));
    if (const short aborted = askabort()) return aborted;
    Delay(1, nullptr);
  }
}

}  // namespace

short waitticks(SInt64 n) {
  const UInt32 start = TickCount();
  UInt32 served = start;
  for (;;) {
    const UInt32 now = TickCount();
    if (SInt64(now - start) >= n) return 0;
    flushwhenpending(now);
    if (now - served > kMediaTicks) {
      servemedia(now);
      served = now;
    }
    if (const short aborted = askabort()) return aborted;
    Delay(1, nullptr);
  }
}

short comwait(hier* context, atom* atoms, const char* source, Handle variables) {
  atom* at = atoms + 1;
  if (at->token == tkuntil || at->token == tkwhile)
    return waitcondition(context, at + 1, source, variables, at->token == tkuntil);
  if (at->token == tkfor) ++at;
  long used = 0;
  SInt32 n = 0;
  if (const short err = wholenumber(context, at, source, variables, &used, &n)) return err;
  switch (at[used].token) {
    case tkmillisecond: return waitmilliseconds(n);
    case tkseconds: case tksecond: return waitticks(SInt64(n) * 60);
    case tkticks: return waitticks(n);
    default: return statementends(at[used].token) ? waitticks(n) : kErrUnexpected;
  }
}
