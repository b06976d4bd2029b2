// Tick and microsecond clocks, the 1904-based calendar clock and the QuickDraw random generator.
#include "platform/core/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace {

using MonotonicClock = std::chrono::steady_clock;

// Seconds from 1904-01-01 to 1970-01-01.
constexpr SInt64 kSecondsFrom1904To1970 = 2082844800;

MonotonicClock::time_point processStart() {
  static const MonotonicClock::time_point start = MonotonicClock::now();
  return start;
}

// Taken while the program loads, so ticks count from process start even if the first call comes late.
[[maybe_unused]] const MonotonicClock::time_point kStartAtLoad = processStart();

using Ticks = std::chrono::duration<UInt64, std::ratio<1, 60>>;

UInt64 ticksSinceStart() {
  return std::chrono::duration_cast<Ticks>(MonotonicClock::now() - processStart()).count();
}

SInt32 randomSeed = 1;

bool dateTimeOverridden = false;
SInt64 overriddenDateTime = 0;

}  // namespace

UInt32 TickCount() { return static_cast<UInt32>(ticksSinceStart()); }

UInt32 CoarseTickCount() {
  timespec now{};
  if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) != 0) return TickCount();
  const auto sinceStart = std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec) -
                          processStart().time_since_epoch();
  if (sinceStart.count() <= 0) return 0;
  return static_cast<UInt32>(std::chrono::duration_cast<Ticks>(sinceStart).count());
}

void Delay(UInt32 ticks, UInt32* finalTicks) {
  // Waits until the tick count has risen by the given number, as the classic call counts it.
  const Ticks end(ticksSinceStart() + ticks);
  std::this_thread::sleep_until(processStart() + std::chrono::ceil<MonotonicClock::duration>(end));
  if (finalTicks != nullptr) *finalTicks = TickCount();
}

SInt64 GetDateTime64() {
  if (dateTimeOverridden) return overriddenDateTime;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return SInt64(now) + kSecondsFrom1904To1970 + local.tm_gmtoff;
}

void SetDateTimeOverride(const SInt64* seconds) {
  dateTimeOverridden = seconds != nullptr;
  overriddenDateTime = seconds != nullptr ? *seconds : 0;
}

void GetDateTime(UInt32* secs) { *secs = static_cast<UInt32>(GetDateTime64()); }

SInt16 Random() {
  constexpr UInt64 kModulus = 0x7FFFFFFF;
  // The multiplicative generator needs a seed in 1 .. 2^31 - 2; a seed that reduces to 0 (such as
  // a tick count taken right at start) would give 0 for ever, so it restarts from 1.
  UInt64 seed = UInt64(UInt32(randomSeed)) % kModulus;
  if (seed == 0) seed = 1;
  randomSeed = static_cast<SInt32>(seed * 16807 % kModulus);
  const auto result = static_cast<SInt16>(static_cast<UInt16>(randomSeed & 0xFFFF));
  return result == -32768 ? 0 : result;
}

SInt32& RandSeed() { return randomSeed; }

SInt64 Microseconds64() {
  return std::chrono::duration_cast<std::chrono::microseconds>(MonotonicClock::now().time_since_epoch()).count();
}

SInt64 MicrosecondsUntilTick(UInt32 tick) {
  const UInt64 now = ticksSinceStart();
  const auto ahead = static_cast<SInt32>(tick - static_cast<UInt32>(now));
  if (ahead <= 0) return 0;
  const auto due = processStart() + std::chrono::ceil<MonotonicClock::duration>(Ticks(now + UInt64(ahead)));
  const auto left = std::chrono::ceil<std::chrono::microseconds>(due - MonotonicClock::now()).count();
  return left > 0 ? left : 0;
}

AbsoluteTime UpTime() {
  return static_cast<AbsoluteTime>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(MonotonicClock::now() - processStart()).count());
}

Nanoseconds AbsoluteDeltaToNanoseconds(AbsoluteTime later, AbsoluteTime earlier) {
  return later > earlier ? later - earlier : 0;
}
