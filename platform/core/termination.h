// The signals that ask the program to end (SIGTERM, SIGINT, SIGHUP): caught, so that the program
// ends the orderly way with everything written back.
#pragma once

#include "platform/core/mactypes.h"

// Catches the three signals. The first one is noted and raises *abortflag, so that a running
// script stops at its next abort poll; the engine then ends at its next chance. A second signal
// of the same kind ends the process at once, for a program that cannot get that far.
void CatchTerminationSignals(SInt16* abortflag);
// The number of the signal caught, 0 while none was.
int TerminationSignal();
