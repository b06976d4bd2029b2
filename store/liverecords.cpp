// Run-time records of spots.
#include "store/liverecords.h"

#include "fields/listfields.h"
#include "store/liverecordroutes.h"
#include "textengine/txrecord.h"
#include "values/objectpredicates.h"

// Text fields own their text records, list fields their lists and theme buttons their controls.
void disposeliverecords(spot& s) {
  if (s.spotclass == classfield && usestexttwo(&s) != 0 && s.liverecord != nullptr)
    TXDispose(static_cast<TXHandle>(s.liverecord));
  else if (s.spotclass == classfield && (s.type == stylelistfield || s.type == stylelistfield2))
    disposefieldlist(&s);
  if (s.control != nullptr && liverecordhooks.dumpspotcontrol) liverecordhooks.dumpspotcontrol(&s);
  s.liverecord = nullptr;
  s.control = nullptr;
}
