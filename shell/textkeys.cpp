// Keys and inserted text into text-engine records.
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

OSErr weinsert(const char* text, SInt32 length, TXHandle rec) {
  if (rec == nullptr) return noErr;
  TXFeatureFlag(featureIntelligentCutPaste, 0, rec);
  const SInt16 readonly = TXFeatureFlag(featureReadOnly, 0, rec);
  const OSErr err = TXInsert(text, length, nullptr, nullptr, rec);
  if (readonly) TXFeatureFlag(featureReadOnly, 1, rec);
  TXFeatureFlag(featureIntelligentCutPaste, 1, rec);
  SetTXRecDirtyFlag(rec, 1);
  return err;
}
