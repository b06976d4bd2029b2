// Run-time records of spots.
#include "store/liverecords.h"

// The text engine, the list fields and the native controls make these records and own their
// disposal; none of them exists in this build yet, so nothing can have filled the slots.
void disposeliverecords(spot& s) {
  s.liverecord = nullptr;
  s.control = nullptr;
}
