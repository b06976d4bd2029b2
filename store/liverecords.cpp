// Run-time records of spots.
#include "store/liverecords.h"

#include "textengine/txrecord.h"
#include "values/objectpredicates.h"

// Text fields own their text records and theme buttons their controls; list records belong to the
// list code, which takes them down before a spot goes.
void disposeliverecords(spot& s) {
  if (s.spotclass == classfield && usestexttwo(&s) != 0 && s.liverecord != nullptr)
    TXDispose(static_cast<TXHandle>(s.liverecord));
  if (s.control != nullptr && liverecordhooks.dumpspotcontrol) liverecordhooks.dumpspotcontrol(&s);
  s.liverecord = nullptr;
  s.control = nullptr;
}
