// A list field's list record goes with its spot or its list mode.
#include "fields/listfields.h"

#include "store/objectrecords.h"

void disposefieldlist(spot* s) {
  if (auto l = static_cast<ListHandle>(s->liverecord)) {
    LSetDrawingMode(false, l);
    LDispose(l);
  }
  s->liverecord = nullptr;
}
