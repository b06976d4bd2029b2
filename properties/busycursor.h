// The busy cursor: a timer task that raises the busy flag every 500 ms while the engine is in
// front and its own window is frontmost; the statement runner animates the cursor on the flag.
#pragma once

#include "platform/core/mactypes.h"

struct TMTask;

// Starts the task (once: starting a running busy cursor restarts its clock) and shows the
// animated theme cursor.
void startbusycursor();
// Removes the task, lowers the busy flag and clears the task's routine.
void stopbusycursor();
bool busycursorrunning();
// The timer routine: reads the two conditions, raises the flag and primes itself again; in the
// background it stops until the engine resumes it with startbusycursor.
void spincursor(TMTask* task);
// Kept by the engine's thread as they change: another process is frontmost; the front window is
// one of the engine's own (card windows, floating card windows, the message box).
void setbusyconditions(bool inbackground, bool frontwindowisours);
