// Run-time records of spots.
#include "store/liverecords.h"

#include "textengine/txrecord.h"
#include "values/objectpredicates.h"

// Text fields own their text records; list records and native controls belong to the list and
// control code, which takes them down before a spot goes.
void disposeliverecords(spot& s) {
  if (s.spotclass == classfield && usestexttwo(&s) != 0 && s.liverecord != nullptr)
    TXDispose(static_cast<TXHandle>(s.liverecord));
  s.liverecord = nullptr;
  s.control = nullptr;
}
