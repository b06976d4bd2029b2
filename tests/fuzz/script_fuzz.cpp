// Fuzz entry of the script engine: any text as the shared script of a program session (the golden
// driver's engine: the real runner, command and function dispatch, message path and object cache),
// with the fixture of fields on two cards open in a hidden card window; its first command handlers
// are sent in text order, each aborted once a bounded number of statements have run. Every input
// starts from a freshly written project; each send must leave the call levels, loops, switches,
// tries and expression slots as they were, and the input, once its windows and project are closed,
// every live handle: an input that does not is run once more, and must then (the engine keeps what
// it loads on first use). Nothing is sent or counted after a script ended the program.
#include <cstdio>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/memory.h"
#include "script/evalroutes.h"
#include "script/hiercache.h"
#include "script/scripterrors.h"
#include "script/scriptroutes.h"
#include "shell/globals.h"
#include "shell/initglobs.h"
#include "store/lifecycleroutes.h"
#include "store/quit.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/fuzz/fuzztoolkit.h"
#include "tests/scripts/goldenfixtures.h"
#include "tests/scripts/scriptsession.h"
#include "values/variables.h"

namespace {

constexpr long kStatementLimit = 2000;
constexpr size_t kHandlersSent = 4;

long statements = 0;
bool ended = false;  // the script ended the program (quit, or its last window closed)

// Counts statements instead of asking the event side for a person's abort.
short statementlimit() { return ++statements > kStatementLimit ? 48 : 0; }


// The script as the shared script over a freshly written and opened fixture; its first handlers
// sent; then every window and the shared script closed and every global and compiled script gone,
// which should leave the live handles where they were: whether it did. A script that ended the
// program counts as balanced, and so does the one after it, whose start frees what the ended
// program left.
bool run(const std::string& script) {
  static bool endedbefore = false;
  const long before = LiveHandleCount();
  scriptsession& s = fuzzsession();
  fuzzcheck(s.setscript(script));
  RandSeed() = 1;
  ended = false;
  fixtureproject project;
  fuzzcheck(goldenfixture("putfields", &project));
  statements = 0;
  s.openproject(project, "putfields.kv45");
  const std::vector<std::string> handlers = s.handlers();
  for (size_t i = 0; i < handlers.size() && i < kHandlersSent && !ended; ++i) {
    statements = 0;
    initparameters();
    doerror(s.send(handlers[i]));
    fuzzcheck(mainglobals.levelindex == -1 && mainglobals.repeatcount == -1 && mainglobals.switchcount == -1);
    fuzzcheck(mainglobals.trydepth == 0 && mainglobals.exprdepth == -1);
    mainglobals.errortokenoffset = -1;
  }
  s.closewindows();
  deletedeferred();
  s.closescript();
  dumpvars(mainglobals.globalvars);
  mainglobals.globalvars = NewHandle(0);
  while (cleanhier() != 0) {
  }
  const bool balanced = ended || endedbefore || LiveHandleCount() == before;
  endedbefore = ended;
  return balanced;
}

}  // namespace

// The one session of the process, made with an empty standard input (a prompt without a display
// takes its default) and with modal windows dismissed as they show; its count of statements
// starts again at every call, and its evaluator routes are the program's again (entries of single
// readers run in the same process reset them for a state of their own).
scriptsession& fuzzsession() {
  static evalroutes programroutes;
  static scriptsession* made = [] {
    std::freopen("/dev/null", "r", stdin);
    auto* s = new scriptsession("", true);  // lives for the process: its end stops the toolkit
    fuzzcheck(s->ready());
    dismissmodalwindows();
    lifecyclehooks.quitfile = [] { ended = true; };
    endprogram = [](int) { ended = true; };
    scripthooks.isabort = statementlimit;
    scripthooks.abortflag = nullptr;
    raisepollattention();
    programroutes = evalhooks;
    return s;
  }();
  // Each input counts its statements afresh, whichever entry ran the inputs before it.
  statements = 0;
  evalhooks = programroutes;
  return *made;
}

int fuzzscript(const std::uint8_t* data, std::size_t size) {
  // What the engine makes once a process is made by a first script, not counted.
  static const bool warmed = run("on warm\r  go next card\r  put 1 into field 1\r  send \"nosuch\" to this card\rend warm\r");
  (void)warmed;
  // The engine loads some things on first use (string lists, fonts) and keeps them; a leak repeats.
  const std::string script(textof({data, size}));
  if (!run(script)) fuzzcheck(run(script));
  return 0;
}
