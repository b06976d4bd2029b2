// Fuzz entry of the script engine: any text as an object's script, compiled, and each of its first
// command handlers sent through the real runner and message sender, aborted once a bounded number
// of statements have run. get and the arithmetic commands are the engine's own; every other
// command is the test harness's recording double, so that no script reaches files or windows. Every send must
// leave the call levels, loops, switches, tries, expression slots and live handles as they were.
#include <string>

#include "commands/commandtable.h"
#include "commands/valuecommands.h"
#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/hier.h"
#include "script/scripterrors.h"
#include "script/scriptservices.h"
#include "shell/globals.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/script/scriptharness.h"

namespace {

constexpr long kStatementLimit = 2000;
constexpr int kHandlersSent = 4;

short (*harnessbuiltin)(hier*, atom*, const char*, Handle) = nullptr;

short valuecommands(hier* path, atom* t, const char* text, Handle vars) {
  const commandentry* entry = findcommand(t->token);
  if (entry != nullptr && (entry->proc == comget || entry->proc == comarith)) return entry->proc(path, t, text, vars);
  return harnessbuiltin(path, t, text, vars);
}

scriptharness& harness() {
  static scriptharness* made = [] {
    auto* h = new scriptharness;  // lives for the process: its teardown resets the engine's hooks
    h->statementlimit = kStatementLimit;
    harnessbuiltin = scripthooks.syscom;
    scripthooks.syscom = valuecommands;
    showerrordialog(1);  // the error texts stay loaded once the first alert has read them
    h->alerts.clear();
    return h;
  }();
  return *made;
}

}  // namespace

int fuzzscript(const std::uint8_t* data, std::size_t size) {
  scriptharness& h = harness();
  h.setscript(textof({data, size}));
  const hier* object = h.entry(0);
  const long count = long(atomcount(object->tokens));
  long index = object->firston;
  for (int sent = 0; sent < kHandlersSent && index > 0 && index < count; ++sent) {
    const atom* name = object->tokenptr + index;
    const std::string message(object->textptr + name->offset, size_t(name->length));
    {
      handlebalance balance;
      h.statements = 0;
      h.sendreported(message);
      h.resetglobals();
    }
    fuzzcheck(mainglobals.levelindex == -1 && mainglobals.repeatcount == -1 && mainglobals.switchcount == -1);
    fuzzcheck(mainglobals.trydepth == 0 && mainglobals.exprdepth == -1);
    mainglobals.errortokenoffset = -1;
    if (name->link <= index) break;
    index = name->link;
  }
  h.notes.clear();
  h.builtins.clear();
  h.alerts.clear();
  return 0;
}
