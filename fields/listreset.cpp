// List fields scrolled back to their top and deselected when their card changes or closes.
#include "fields/listfields.h"

#include "platform/core/memory.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "values/objectpredicates.h"

void cleanspots(Handle spots) {
  if (spots == nullptr) return;
  for (long i = 0; i < countof<spot>(spots); ++i) {
    spot& s = recordsof<spot>(spots)[i];
    auto l = static_cast<ListHandle>(s.liverecord);
    if (!islist(&s) || l == nullptr) continue;
    LScroll(0, SInt16(-getfieldscroll(&s)), l);
    setfieldscroll(&s, 0);
    for (SInt16 row = (*l)->dataBounds.top; row < (*l)->dataBounds.bottom; ++row) LSetSelect(false, Cell{row, 0}, l);
  }
}

void cleanlist() {
  cleanspots(mainglobals.current.cardspots);
  cleanspots(mainglobals.current.backspots);
}
