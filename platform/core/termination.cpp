// The signals that ask the program to end, caught so that it ends the orderly way.
#include "platform/core/termination.h"

#include <csignal>
#include <initializer_list>

#include "platform/core/pollattention.h"

namespace {

volatile std::sig_atomic_t caught = 0;
SInt16* raised = nullptr;

extern "C" void notetermination(int signal) {
  caught = signal;
  // A lock-free store: the one kind of write a signal handler may make to a plain flag.
  if (raised != nullptr) __atomic_store_n(raised, SInt16(1), __ATOMIC_RELAXED);
  raisepollattention();
}

}  // namespace

void CatchTerminationSignals(SInt16* abortflag) {
  raised = abortflag;
  struct sigaction action {};
  action.sa_handler = notetermination;
  sigemptyset(&action.sa_mask);
  // The handler goes after one signal: the next of its kind ends the process.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int TerminationSignal() { return caught; }
