// Script errors: the record of the first error of a run, its report when the outermost send
// returns it, and the error alert.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// What securescript said of the script of the recorded error: 0 plain, 2 or 3 protected, -1
// protected in another form.
extern SInt16 isecure;

// Where "scriptError" goes when an error is reported.
enum : short { kErrorToCard = 0, kErrorToObject = 1, kErrorToSharedFile = 2 };

// Records the first error of a run: only when the error arose in the entry's own script (its
// text is `text`), no error is recorded yet and no try block runs.
void posterror(hier* entry, atom* token, const char* text);
// Clears the record (the main loop does it every pass).
void clearscripterror();
// Reports an error of an outermost send: offers "scriptError n" to the failing object's scripts
// and shows the alert when handling it failed. An error already reported since the record was
// cleared is not reported again when a caller of the send passes it on.
void doerror(short error);
// The alert for the number without offering it to scripts; the alert's result.
short showerrordialog(short error);
// 2 when alerts are locked, 1 when Cancel was chosen (the running script is to stop and the
// engine goes back to its event loop); Quit ends the program and does not return. The script
// option (an error is recorded, it is not 85 and its script is plain) no longer decides whether
// Cancel ends the program: Cancel never does.
short errordialog(short alertnumber, short error, short scriptoption);
