// The window system's input stamps turned into ticks.
#include "platform/gui/inputticks.h"

#include "platform/core/clock.h"

// Keeps the smallest gap seen between the two clocks: stamp 1000 read at tick 100 sets 40, so
// stamp 1500 read at tick 200 gives 130.
UInt32 inputclock::tickof(std::uint64_t stamp, UInt32 now) {
  if (stamp == 0) return now;
  const auto stampTicks = std::int64_t(stamp * 60 / 1000);
  const std::int64_t offset = std::int64_t(now) - stampTicks;
  if (!met_ || stamp < last_ || offset < offset_) offset_ = offset;
  met_ = true;
  last_ = stamp;
  return UInt32(stampTicks + offset_);
}

UInt32 InputTick(std::uint64_t stamp) {
  static inputclock clock;
  return clock.tickof(stamp, TickCount());
}
