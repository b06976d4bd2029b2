// Whether a dialog may wait for a person to answer it.
#include "dialogs/personpresent.h"

#include "platform/core/termination.h"
#include "platform/gui/application.h"

bool personpresent() { return TerminationSignal() == 0 && guiondisplay(); }
