// What quitting calls of the clipboard and drag code: declared here with the signature that
// module gives it, and defined by it (tests bring doubles).
#pragma once

// Closes whatever of the clipboard and drag state is still open before the program ends.
void killall();
