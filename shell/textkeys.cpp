// Keys into text-engine records.
#include "shell/textkeys.h"

#include "shell/globals.h"
#include "store/fieldtext.h"
#include "textengine/editing/txedit.h"
#include "textengine/txrecord.h"

void wekey(UInt8 key, TXHandle rec) {
  const SInt16 scrolled = TXFeatureFlag(featureAutoScroll, 1, rec);
  TXKey(key, mainglobals.theevent.modifiers, rec);
  if (!scrolled) TXFeatureFlag(featureAutoScroll, 0, rec);
  SetTXRecDirtyFlag(rec, 1);
}
