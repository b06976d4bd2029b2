// Ending the process after the toolkit, and the exit status of a run that quits.
#include "store/exitprogram.h"

#include <cstdlib>

#include "platform/gui/application.h"

namespace {
int noted = 0;
}  // namespace

void noteexitstatus(int status) {
  if (status > noted) noted = status;
}

int exitstatus() { return noted; }

void exitprogram(int status) {
  stopgui();
  std::exit(status);
}
