// The object scrap and the object-list operations.
#include "exchange/clipboard/objectscrap.h"

#include "script/hiercache.h"
#include "shell/globals.h"
#include "store/duplicates.h"
#include "store/liverecords.h"
#include "store/memoryguard.h"
#include "store/objread.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"
#include "store/reftexts.h"
#include "store/slotio.h"

namespace {

// The scrap is two handles in mainglobals, and the functions here work on it or on another list of
// the same records. Each walks the list by index and lets the hilite field and the mode decide
// which records take part. A record owns handles, so copyspot duplicates them, stealspot hands
// them over and dumpspot disposes them. Moving records means stealspot first, then dropping them
// from the source without dumpspot.
constexpr SInt32 kObjectScriptLevel = 2;

bool chosen(const spot& s, short mode) {
  return mode == spotsall || (mode == spotsunselected && s.hilite == 0) || (mode == spotsselected && s.hilite != 0);
}

// The message path keeps compiled copies of scripts by reference text: the objects about to go
// from a shown layer must not leave theirs behind.
void retirescripts(Handle list) {
  const wind& w = mainglobals.current;
  // Only the current window's two layer lists go on; a scrap or scratch list leaves here.
  if (list != w.cardspots && list != w.backspots) return;
  Handle reftext = NewHandle(0);
  if (reftext == nullptr) return;
  const long n = countof<spot>(list);
  for (long i = 0; i < n; ++i) {
    if (!chosen(recordsof<spot>(list)[i], spotsselected)) continue;
    objread d = spotobjread(w, list, SInt16(i));
    SetHandleSize(reftext, 0);
    buildspotname(&d, stylelong, reftext);
    markhier(kObjectScriptLevel, reftext);
  }
  DisposeHandle(reftext);
}

}  // namespace

Handle objectscraplist() { return mainglobals.objectscrap[0]; }
Handle objectscrapclut() { return mainglobals.objectscrap[1]; }

void copyspot(Handle source, Handle destination, short mode) {
  if (source == nullptr || destination == nullptr) return;
  if (nomemory(Size(sizespot(source, mode)))) return;
  const long n = countof<spot>(source);
  for (long i = 0; i < n; ++i)
    if (chosen(recordsof<spot>(source)[i], mode) && clonespot(source, i, destination) != noErr) return;
}

void stealspot(Handle source, Handle destination, short mode) {
  if (source == nullptr || destination == nullptr) return;
  if (nomemory(Size(sizespot(source, mode)))) return;
  const long n = countof<spot>(source);
  for (long i = 0; i < n; ++i) {
    // Copied to a local because growing the destination may move memory under a pointer into the
    // list.
    const spot s = recordsof<spot>(source)[i];
    if (chosen(s, mode) && PtrAndHand(&s, destination, sizeof(spot)) != noErr) return;
  }
}

void dumpspot(Handle list, short mode) {
  if (list == nullptr) return;
  // Must precede the loop, since the reference texts are built from records that are about to be
  // disposed.
  if (mode == spotsselected) retirescripts(list);
  const long n = countof<spot>(list);
  long kept = 0;
  for (long i = 0; i < n; ++i) {
    spot& s = recordsof<spot>(list)[i];
    if (chosen(s, mode)) {
      disposeliverecords(s);
      disposeslots(s, spotslots);
    } else {
      // With hilite 0,1,0,1 and spotsselected, record 2 moves to slot 1 and two records remain.
      recordsof<spot>(list)[kept++] = s;
    }
  }
  SetHandleSize(list, Size(kept) * Size(sizeof(spot)));
}
