// Ending the process after the toolkit, and the exit status of a run that quits.
#include "store/exitprogram.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/gui/application.h"
#include "platform/gui/displayloss.h"

namespace {
int noted = 0;
}  // namespace

void noteexitstatus(int status) {
  if (status > noted) noted = status;
}

int exitstatus() { return noted; }

void exitprogram(int status) {
  // With the display gone the toolkit's teardown would not survive, and the exit handler that
  // skips it knows only the display's own status: the run's status is given here.
  if (DisplayGone()) {
    std::fflush(nullptr);
    _exit(status);
  }
  stopgui();
  std::exit(status);
}
