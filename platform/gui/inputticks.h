// The tick at which input was made, from the window system's time stamp on it.
#pragma once

#include "platform/core/mactypes.h"

#include <cstdint>

// A busy program reads its input late: a double click is two clicks close together when they were
// made, however far apart they are read. The window system stamps input in milliseconds of a
// clock of its own; `InputTick` gives the tick of that moment, counted as TickCount counts.
class inputclock {
 public:
  // The tick of input stamped `stamp` and read at tick `now`: never later than now, and as far
  // from the tick of the input before as the two stamps are apart. The input read soonest after
  // it was made sets where the two clocks meet; a stamp before the one before (a new clock, as a
  // new display's) or none (0) starts again from now.
  UInt32 tickof(std::uint64_t stamp, UInt32 now);

 private:
  bool met_ = false;
  std::int64_t offset_ = 0;  // ticks from the stamps' clock to the tick count
  std::uint64_t last_ = 0;
};

// The tick of input the window system stamped `stamp`, by the program's one clock.
UInt32 InputTick(std::uint64_t stamp);
