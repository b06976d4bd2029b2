// Timer tasks: a routine run once on the timer thread when its task's time comes. A routine runs
// outside the engine's thread, so it may touch only atomics; it may prime its own task again.
#pragma once

#include "platform/core/mactypes.h"

struct TMTask;
using TimerProcPtr = void (*)(TMTask* task);

struct TMTask {
  TimerProcPtr tmAddr;  // the routine
  SInt32 tmCount;
  SInt32 tmWakeUp;
  SInt32 tmReserved;
};

// Installs the task, not yet primed. Installing an installed task changes nothing.
void InsTime(TMTask* task);
// Runs the task's routine once, milliseconds from now; an uninstalled task is not run.
void PrimeTime(TMTask* task, SInt32 milliseconds);
// Removes the task; once this returns its routine is not running and will not run. A routine
// must not remove its own task.
void RmvTime(TMTask* task);
// 1 while the task is installed (for the engine's own checks and tests).
SInt16 TimeTaskInstalled(const TMTask* task);
