// The connection to the display broken under a running program: the program ends its own way.
#include "platform/gui/displayloss.h"

#include <QCoreApplication>
#include <QThread>

#include <unistd.h>

#include <cstdlib>

#include "platform/core/console.h"

namespace {

// The toolkit's X11 platform says this, in two wordings, right before it exits.
constexpr std::string_view kLossPrefix = "The X11 connection broke";

int loststatus = 1;
void (*orderlyend)() = nullptr;
bool ending = false;

void endatonce() { _exit(loststatus); }

bool onmainthread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return application != nullptr && QThread::currentThread() == application->thread();
}

}  // namespace

void OnDisplayLost(int status, void (*end)()) {
  loststatus = status;
  orderlyend = end;
}

bool DisplayLossMessage(std::string_view message) { return message.starts_with(kLossPrefix); }

void DisplayLost() {
  // Met again on the way out (what the quit could write is written), off the main thread, or before
  // the program set its way out: the process ends at once.
  if (ending || orderlyend == nullptr || !onmainthread()) _exit(loststatus);
  ending = true;
  WriteConsoleLine("Kestravox lost its display and quits.");
  // Run before every exit handler registered so far: the toolkit's teardown, which no longer
  // survives a broken connection, never runs, whoever calls exit.
  std::atexit(endatonce);
  orderlyend();
  _exit(loststatus);
}

bool DisplayGone() { return ending; }
