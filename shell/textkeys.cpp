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

void weinsert(const char* text, SInt32 length, TXHandle rec) {
  if (!rec) return;
  TXFeatureFlag(featureIntelligentCutPaste, 0, rec);
  const SInt16 readonly = TXFeatureFlag(featureReadOnly, 0, rec);
  TXInsert(text, length, nullptr, nullptr, rec);
  if (readonly) TXFeatureFlag(featureReadOnly, 1, rec);
  TXFeatureFlag(featureIntelligentCutPaste, 1, rec);
  SetTXRecDirtyFlag(rec, 1);
}
