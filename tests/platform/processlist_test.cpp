// The running processes of this user: read while other processes end around the reading.
#include "platform/core/processlist.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

TEST(RunningProcesses, AProcessEndingWhileItIsReadIsNotRunning) {
  // Children that end and are reaped at once, each read while it goes: one reaped between the
  // opening and the reading of its files is not running, and the reading does not fail.
  std::atomic<bool> done = false;
  std::atomic<pid_t> latest = 0;
  std::thread churn([&] {
    while (!done) {
      const pid_t child = fork();
      if (child == 0) _exit(0);
      if (child < 0) continue;
      latest = child;
      waitpid(child, nullptr, 0);
    }
  });
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (!HasFailure() && std::chrono::steady_clock::now() < until) {
    if (const pid_t child = latest) EXPECT_NO_THROW(processname(UInt32(child)));
  }
  done = true;
  churn.join();
  EXPECT_FALSE(processname(UInt32(getpid())).empty());
}

}  // namespace
