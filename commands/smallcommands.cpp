// The short commands: lock, choose, beep, history, notify, mouseWheel, spin and start or stop
// listening.
#include "commands/smallcommands.h"

#include "commands/navigationstatus.h"
#include "commands/statementparts.h"
#include "commands/wholenumber.h"
#include "platform/gui/attention.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "properties/globalrows.h"
#include "properties/tooltable.h"
#include "properties/windowproperties.h"
#include "render/controlroutes.h"
#include "script/atom.h"
#include "script/controlcodes.h"
#include "script/evaluator.h"
#include "script/scriptroutes.h"
#include "shell/globals.h"
#include "values/conversions.h"
#include "values/diagnostics.h"
#include "values/fred.h"
#include "values/listvalues.h"

namespace {

constexpr short kErrUnexpected = 2, kErrNegativeCount = 38;
constexpr SInt32 kNotifyTicks = 108000;  // half an hour

// The current window's port hides its pen once more; the first lock parks the live controls.
void lockscreen() {
  wind& entry = mainglobals.current;
  if (entry.window == nullptr || !IsValidWindowPtr(entry.window)) return;
  GrafPtr saved = CurrentPort();
  // HidePen acts on the current port, so the window's port is made current for the count and the
  // caller's port is put back before the controls are touched.
  SetPort(GetWindowPort(entry.window));
  // Read before HidePen lowers the count: at 0 the pen is still visible and this is the first
  // lock. A nested lock finds -1 or less, lowers it once more and leaves the controls alone.
  const bool first = CurrentPort()->pnVis >= 0;
  HidePen();
  SetPort(saved);
  if (first && controlhooks.SquashControls) controlhooks.SquashControls(&entry);
}

// The history flag and the lock that keeps it off; nothing else reads them.
SInt16 historyflag = 0;
bool historylocked = false;

}  // namespace

// Works in two passes: the first switch checks the words and steps past them, the second sets the
// lock. Nothing changes until the whole statement has proved well formed.
short comlock(hier*, atom* atoms, const char*, Handle) {
  const atom* at = atoms + 1;
  switch (at->token) {
    case tkmessages: ++at; break;
    case tkscreen: ++at; break;
    case tkerror:
      if (at[1].token != tkdialogs) return kErrUnexpected;
      at += 2;
      break;
    default: return kErrUnexpected;
  }
  if (!statementends(at->token)) return kErrWordsLeft;
  switch (atoms[1].token) {
    case tkmessages: mainglobals.lockmessages = 1; break;
    case tkscreen: lockscreen(); break;
    // Only tkerror can arrive here, since the first switch has already returned for other words.
    default: mainglobals.lockerrordialogs = 1; break;
  }
  return 0;
}

short comchoose(hier*, atom* atoms, const char*, Handle) {
  SInt16 tool = 0;
  long used = 0;
  if (const short err = textotool(atoms + 1, &used, &tool)) return err;
  // The tool words vary in number, so the closing `tool` is looked for after as many atoms as
  // textotool reports used.
  const atom* after = atoms + 1 + used;
  if (after->token != tktool || !statementends(after[1].token)) return kErrUnexpected;
  if (mainglobals.current.window == nullptr) return 0;
  // The tool is changed through a local copy of the entry, so changes to its fields do not reach
  // mainglobals.current.
  wind entry = mainglobals.current;
  return changetool(entry, tool);
}

short combeep(hier* context, atom* atoms, const char* source, Handle variables) {
  if (statementends(atoms[1].token)) {
    KVBeep(1);
    return 0;
  }
  SInt32 count = 0;
  long used = 0;
  if (const short err = wholenumber(context, atoms + 1, source, variables, &used, &count)) return err;
  if (!statementends(atoms[1 + used].token)) return kErrWordsLeft;
  if (count < 0) return kErrNegativeCount;
  for (SInt32 i = 0; i < count; ++i) {
    KVBeep(1);
    // Asked after each beep, so a long count can be cut short; the abort's code becomes the
    // command's result. A count of 0 never enters the loop and succeeds silently.
    if (const short aborted = askabort()) return aborted;
  }
  return 0;
}

short comhistory(hier* context, atom* atoms, const char* source, Handle variables) {
  if (statementends(atoms[1].token)) {
    // Without a word the flag flips, 0 to 1 or 1 to 0, but a locked flag comes out 0 either way.
    historyflag = historylocked ? 0 : SInt16(historyflag == 0);
    return 0;
  }
  long used = 0;
  switch (getoken(context, atoms + 1, source, variables, &used)) {
    case tkdisable: historylocked = true; break;
    case tkenable: historylocked = false; break;
    case tkon: historyflag = historylocked ? 0 : 1; break;
    default: historyflag = 0; break;
  }
  return 0;
}

short comnotify(hier* context, atom* atoms, const char* source, Handle variables) {
  atom* at = atoms + 1;
  if (at->token == tkwait) ++at;
  SInt32 ticks = kNotifyTicks;
  if (!statementends(at->token)) {
    long used = 0;
    if (const short err = wholenumber(context, at, source, variables, &used, &ticks)) return err;
    at += used;
    if (at->token == tkseconds || at->token == tksecond) {
      // The request is made in ticks, 60 to the second: `notify 5 seconds` gives 300, while a bare
      // `notify 5` stays 5 ticks.
      ticks *= 60;
      ++at;
    } else if (at->token == tkticks) {
      ++at;
    }
    if (!statementends(at->token)) return kErrWordsLeft;
  }
  // A negative count becomes 0 here; cast directly to unsigned it would turn into a huge wait.
  RequestUserAttention(ticks > 0 ? UInt32(ticks) : 0);
  return 0;
}

short comousewheel(hier*, atom*, const char*, Handle) { return kPass; }

short comspin(hier*, atom*, const char*, Handle) { return 0; }

