// The long script's busy cursor. The timer routine runs on the timer thread and raises only the
// flag the runner polls before each statement; the runner shows the frames.
#include "shell/longscriptcursor.h"

#include <atomic>

#include "platform/core/pollattention.h"
#include "platform/gui/cursors.h"
#include "shell/globals.h"

namespace {

constexpr SInt32 kDelayMilliseconds = 1000;
constexpr SInt32 kFrameMilliseconds = 500;

void nextframe(TMTask* self) {
  std::atomic_ref(mainglobals.busycursor).store(1);
  raisepollattention();
  PrimeTime(self, kFrameMilliseconds);
}

}  // namespace

longscriptcursor::longscriptcursor() : task_{nextframe, 0, 0, 0} {
  InsTime(&task_);
  PrimeTime(&task_, kDelayMilliseconds);
}

longscriptcursor::~longscriptcursor() {
  RmvTime(&task_);
  // A frame asked for after the last statement would show at the start of the next script.
  std::atomic_ref(mainglobals.busycursor).store(0);
  EndAnimatedThemeCursor();
}
