// Timer tasks on the timer thread: one run a prime, routines that prime themselves, nothing after
// removal.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/core/timetask.h"

namespace {

// Runs observed on the timer thread, waited for without any timing assumption beyond a generous
// bound that only a hang reaches.
struct runs {
  std::mutex lock;
  std::condition_variable changed;
  int count = 0;
  bool waitfor(int n) {
    std::unique_lock held(lock);
    return changed.wait_for(held, std::chrono::seconds(30), [&] { return count >= n; });
  }
};
runs observed;
std::atomic<int> repeats{0};

// Whether to prime again is settled before the run is published: a waiting test may change
// `repeats` as soon as it sees the count.
void counting(TMTask* task) {
  const bool again = repeats.fetch_sub(1) > 1;
  {
    std::lock_guard held(observed.lock);
    ++observed.count;
  }
  observed.changed.notify_all();
  if (again) PrimeTime(task, 0);
}

TEST(TimeTasks, RunOncePerPrimeAndNeverAfterRemoval) {
  TMTask task{counting, 0, 0, 0};
  observed.count = 0;
  repeats = 1;
  PrimeTime(&task, 0);  // not installed: never runs
  InsTime(&task);
  InsTime(&task);
  EXPECT_EQ(TimeTaskInstalled(&task), 1);
  PrimeTime(&task, 1);
  ASSERT_TRUE(observed.waitfor(1));
  repeats = 3;  // the routine primes itself twice more
  PrimeTime(&task, 0);
  ASSERT_TRUE(observed.waitfor(4));
  RmvTime(&task);
  EXPECT_EQ(TimeTaskInstalled(&task), 0);
  const int after = observed.count;
  PrimeTime(&task, 0);
  TMTask marker{counting, 0, 0, 0};  // a later task runs: the removed one had its chance
  repeats = 1;
  InsTime(&marker);
  PrimeTime(&marker, 0);
  ASSERT_TRUE(observed.waitfor(after + 1));
  RmvTime(&marker);
  EXPECT_EQ(observed.count, after + 1);
}

}  // namespace
