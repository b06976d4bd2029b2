// Timer tasks on one timer thread, started with the first task and kept for the process.
#include "platform/core/timetask.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using clock = std::chrono::steady_clock;

struct timerstate {
  std::mutex lock;
  std::condition_variable changed;
  // Installed tasks and, when primed, when each is due.
  std::map<TMTask*, std::optional<clock::time_point>> tasks;
  TMTask* running = nullptr;
  bool threadstarted = false;
};

timerstate& state() {
  static timerstate* s = new timerstate;  // never destroyed: the thread may outlive static teardown
  return *s;
}

// The earliest primed task, or none.
std::map<TMTask*, std::optional<clock::time_point>>::iterator earliest(timerstate& s) {
  auto best = s.tasks.end();
  for (auto it = s.tasks.begin(); it != s.tasks.end(); ++it) {
    if (it->second && (best == s.tasks.end() || *it->second < *best->second)) best = it;
  }
  return best;
}

[[noreturn]] void timerthread() {
  timerstate& s = state();
  std::unique_lock held(s.lock);
  for (;;) {
    const auto next = earliest(s);
    if (next == s.tasks.end()) {
      s.changed.wait(held);
      continue;
    }
    // A copy: the task may be removed, and its entry freed, while the thread waits.
    const clock::time_point due = *next->second;
    if (clock::now() < due) {
      s.changed.wait_until(held, due);
      continue;
    }
    TMTask* task = next->first;
    next->second.reset();
    s.running = task;
    const TimerProcPtr routine = task->tmAddr;
    held.unlock();
    if (routine != nullptr) routine(task);
    held.lock();
    s.running = nullptr;
    s.changed.notify_all();
  }
}

}  // namespace

void InsTime(TMTask* task) {
  timerstate& s = state();
  std::lock_guard held(s.lock);
  s.tasks.try_emplace(task);
  if (!s.threadstarted) {
    std::thread(timerthread).detach();
    s.threadstarted = true;
  }
}

void PrimeTime(TMTask* task, SInt32 milliseconds) {
  timerstate& s = state();
  {
    std::lock_guard held(s.lock);
    const auto found = s.tasks.find(task);
    if (found == s.tasks.end()) return;
    found->second = clock::now() + std::chrono::milliseconds(milliseconds < 0 ? 0 : milliseconds);
  }
  s.changed.notify_all();
}

void RmvTime(TMTask* task) {
  timerstate& s = state();
  std::unique_lock held(s.lock);
  s.tasks.erase(task);
  s.changed.wait(held, [&] { return s.running != task; });
  s.changed.notify_all();
}

SInt16 TimeTaskInstalled(const TMTask* task) {
  timerstate& s = state();
  std::lock_guard held(s.lock);
  return s.tasks.count(const_cast<TMTask*>(task)) != 0 ? 1 : 0;
}
