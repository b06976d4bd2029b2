// A list field's list record goes with its spot or its list mode.
#include "fields/listfields.h"

#include "externals/xrtneventroutes.h"
#include "store/objectrecords.h"

void disposefieldlist(spot* s) {
  if (auto l = static_cast<ListHandle>(s->liverecord)) {
    LSetDrawingMode(false, l);
    // An external that watched the list's clicks must not hear of it again.
    if (xrtneventhooks.unregister) xrtneventhooks.unregister(kXrtnListClick, l);
    LDispose(l);
  }
  s->liverecord = nullptr;
}
