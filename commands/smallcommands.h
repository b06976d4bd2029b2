// The short commands: lock, choose, beep, history, notify, mouseWheel, spin and start or stop
// listening.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// lock messages | screen | error dialogs: screen locks nest (unlock screen undoes one); 2 for
// another word.
short comlock(hier* context, atom* atoms, const char* source, Handle variables);
// choose <tool words> tool: the tool changed as the tool property changes it; 2 when `tool` and
// the statement's end do not follow the tool words.
short comchoose(hier* context, atom* atoms, const char* source, Handle variables);
// beep [count]: the alert sound count times (once without a count), stopped by an abort; 38 for a
// negative count.
short combeep(hier* context, atom* atoms, const char* source, Handle variables);
// history [disable | enable | on | word]: the history flag toggled, set or cleared, and the lock
// that keeps it cleared.
short comhistory(hier* context, atom* atoms, const char* source, Handle variables);
// notify [wait] [n [ticks | seconds]]: asks the desktop for the user's attention (half an hour
// unless told) and returns at once.
short comnotify(hier* context, atom* atoms, const char* source, Handle variables);
// mouseWheel: passes the message on.
short comousewheel(hier* context, atom* atoms, const char* source, Handle variables);
// spin: nothing to do.
short comspin(hier* context, atom* atoms, const char* source, Handle variables);
