// The field module's entries of the store's and the renderers' route table.
#include "fields/fieldhookinstall.h"

#include "fields/fieldgeometry.h"
#include "fields/fieldservices.h"

void installfieldhooks() {
  fieldhooks.ldestview = ldestview;
  fieldhooks.fldmargins = [](const spot* s, SInt16 margins[4]) { fldmargins(s, margins); };
  fieldhooks.recalcfldscroll = [](Handle spots, SInt16 index, TXHandle rec, short redraw, short pin) -> short {
    return short(recalcfldscroll(spots, index, rec, redraw, pin, nullptr, nullptr, nullptr, nullptr));
  };
}
