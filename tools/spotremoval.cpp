// Removal of a spot: its owned blocks freed, the editing slots of its list kept right.
#include "tools/spotremoval.h"

#include <cstring>

#include "platform/core/memory.h"
#include "render/spotgeometry.h"
#include "shell/globals.h"
#include "store/liverecords.h"
#include "store/objectrecords.h"
#include "store/packing.h"
#include "store/slotio.h"
#include "textengine/txrecord.h"

namespace {

// An editing slot (index into a list) after the removal of `removed` from `spots`: the removed
// object is no longer edited, one above it moves down. True when the slot closed.
bool keepslot(SInt16* slot, Handle slotspots, Handle spots, SInt16 removed) {
  if (slotspots != spots || *slot < 0) return false;
  if (*slot == removed) {
    *slot = -1;
    return true;
  }
  if (*slot > removed) --*slot;
  return false;
}

}  // namespace

void squashutil(Handle spots, SInt16 index) {
  const long count = countof<spot>(spots);
  if (spots == nullptr || index < 0 || index >= count) return;
  ++mainglobals.changecount;
  invalspot(spots, index);
  globalrecord& g = mainglobals;
  spot removed = recordsof<spot>(spots)[index];
  // The open field's record is the spot's own live record: it goes with the spot.
  if (keepslot(&g.openfield, g.openfieldspots, spots, index)) {
    g.openfieldspots = nullptr;
    g.openfieldrec = nullptr;
  }
  if (keepslot(&g.selectedgraphic, g.graphicspots, spots, index)) {
    if (g.graphicrec) TXDispose(g.graphicrec);
    g.graphicrec = nullptr;
    g.graphicspots = nullptr;
  }
  if (keepslot(&g.paintindex, g.paintspots, spots, index)) g.paintspots = nullptr;
  disposeliverecords(removed);
  disposeslots(removed, spotslots);
  spot* records = recordsof<spot>(spots);
  std::memmove(records + index, records + index + 1, size_t(count - index - 1) * sizeof(spot));
  SetHandleSize(spots, Size((count - 1) * sizeof(spot)));
}
