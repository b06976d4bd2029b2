// The busy cursor's timer task. The routine runs on the timer thread: it touches only atomics.
#include "properties/busycursor.h"

#include <atomic>

#include "platform/core/pollattention.h"
#include "platform/core/timetask.h"
#include "platform/gui/eventroutes.h"
#include "shell/globals.h"

namespace {

constexpr SInt32 kSpinMilliseconds = 500;
constexpr SInt16 kAnimatedBusyCursor = 13;

TMTask task{};
UInt32 taskextra = 0;  // the word after the task record, cleared at every start
bool running = false;
std::atomic<bool> background{false};
std::atomic<bool> frontisours{true};

}  // namespace

void spincursor(TMTask* self) {
  if (background.load()) return;
  if (frontisours.load()) {
    std::atomic_ref(mainglobals.busycursor).store(1);
    raisepollattention();
  }
  PrimeTime(self, kSpinMilliseconds);
}

void startbusycursor() {
  if (running) RmvTime(&task);
  task = TMTask{spincursor, 0, 0, 0};
  taskextra = 0;
  if (eventhooks.SetThemeCursor != nullptr) eventhooks.SetThemeCursor(kAnimatedBusyCursor);
  InsTime(&task);
  PrimeTime(&task, kSpinMilliseconds);
  running = true;
}

void stopbusycursor() {
  if (!running) return;
  RmvTime(&task);
  std::atomic_ref(mainglobals.busycursor).store(0);
  task.tmAddr = nullptr;
  running = false;
}

bool busycursorrunning() { return running; }

void setbusyconditions(bool inbackground, bool frontwindowisours) {
  background.store(inbackground);
  frontisours.store(frontwindowisours);
}
