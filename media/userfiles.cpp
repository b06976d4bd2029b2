// The files that scripts open for reading and writing, and the recorders that hold files open.
#include "media/userfiles.h"

// The open-file commands and the recorders are not part of this build, so no script can have a
// file open: there is nothing to close.
short closealluserfiles() { return 0; }
