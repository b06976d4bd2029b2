// Packing the changed text records of text fields back into their spots.
#include "fields/fieldediting.h"

#include <cstdio>

#include "platform/core/memory.h"
#include "shell/globals.h"
#include "store/fieldtext.h"
#include "store/objectrecords.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txselection.h"
#include "textengine/txrecord.h"
#include "values/diagnostics.h"

namespace {

// Packs the changed text of live text field records back into their spots, for one spot or a whole
// list, and disposes of the records when asked. Both ways move the selection to the end of the
// text before packing and clear the changed flag only after packing worked. A failed packing does
// not stop the work or alter the result.
bool textfield(const spot& s) { return s.type == styletextfield || s.type == styletextfield2; }

void selectend(TXHandle rec) {
  const SInt32 end = TXGetTextLength(rec);
  TXSetSelection(end, end, rec);
}

// A record whose text cannot be packed keeps its changed flag; one that goes with its spot is said.
bool pack(spot* s, TXHandle rec, short dispose) {
  const OSErr err = wenewpacktext(s, rec);
  if (err == noErr) return true;
  if (dispose) {
    char line[80];
    std::snprintf(line, sizeof line, "a field's changed text could not be packed (%d)", int(err));
    WriteToConsole(line);
  }
  return false;
}

// The open field globals are reset along with the record they name, so that they never keep a
// handle that has been disposed of.
void disposerecord(spot* s, TXHandle rec) {
  TXDispose(rec);
  s->liverecord = nullptr;
  if (rec == mainglobals.openfieldrec) {
    mainglobals.openfieldrec = nullptr;
    mainglobals.openfieldspots = nullptr;
    mainglobals.openfield = -1;
  }
}

}  // namespace

short putdownspotwerec(spot* s, short dispose) {
  if (!textfield(*s) || s->liverecord == nullptr) return 0;
  const auto rec = static_cast<TXHandle>(s->liverecord);
  if (rec == mainglobals.openfieldrec && mainglobals.openfield >= 0) {
    // A non-zero result from closing the open field ends the call here, before the record is
    // packed or disposed of.
    if (const short err = putdownfield(); err != 0) return err;
  }
  selectend(rec);
  const bool packed = GetTXRecDirtyFlag(rec) != 0 && pack(s, rec, dispose);
  if (dispose)
    disposerecord(s, rec);
  else if (packed)
    SetTXRecDirtyFlag(rec, 0);
  return 0;
}

short putdownwerecs(Handle list, short dispose) {
  if (list == nullptr) return 0;
  for (long i = 0; i < countof<spot>(list); ++i) {
    // The work is done on a copy because packing may move memory, and a pointer into the list's
    // block would then be stale.
    spot copy = recordsof<spot>(list)[i];
    if (!textfield(copy) || copy.liverecord == nullptr) continue;
    const auto rec = static_cast<TXHandle>(copy.liverecord);
    TXDeactivate(rec);
    if (GetTXRecDirtyFlag(rec)) {
      selectend(rec);
      const bool packed = pack(&copy, rec, dispose);
      if (dispose)
        disposerecord(&copy, rec);
      else if (packed)
        SetTXRecDirtyFlag(rec, 0);
    } else if (dispose) {
      disposerecord(&copy, rec);
    }
    // The list is dereferenced afresh for the write. Without it the list would miss the packed
    // text and keep the handle of a disposed record, as disposerecord clears liverecord only in
    // the copy.
    recordsof<spot>(list)[i] = copy;
  }
  return 0;
}
