// Whether a dialog may wait for a person to answer it.
#pragma once

// True only where a person can see and answer a dialog: the program shows its windows on a display
// and is not ending on a signal. Otherwise a dialog must not wait: it writes itself to standard
// error and takes its default at once.
bool personpresent();
