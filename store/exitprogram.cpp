// Ending the process after the toolkit.
#include "store/exitprogram.h"

#include <cstdlib>

#include "platform/gui/application.h"

void exitprogram(int status) {
  stopgui();
  std::exit(status);
}
