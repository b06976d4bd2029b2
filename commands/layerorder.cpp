// Reordering the selected objects of the layer being edited.
#include "commands/layerorder.h"

#include <algorithm>
#include <utility>

#include "commands/editedlayer.h"
#include "commands/statementparts.h"
#include "exchange/clipboard/objectclipboard.h"
#include "exchange/clipboard/objectscrap.h"
#include "externals/xrtnevents.h"
#include "platform/core/memory.h"
#include "render/redraw.h"
#include "render/spotgeometry.h"
#include "script/atom.h"
#include "shell/globals.h"
#include "store/objectrecords.h"

namespace {

constexpr short kErrBadWord = 2;
constexpr SInt16 tkbringfront = 2010;
constexpr SInt16 tkshuffleforward = 2189;

bool selected(const spot& s) { return s.hilite != 0; }

// The change counter moves first, so that even a refused statement counts as one.
short startreorder(const atom* atoms) {
  ++mainglobals.changecount;
  if (!statementends(atoms[1].token)) return kErrBadWord;
  const short r = putdownstuff();
  return r == kQuietStop ? kQuietStop : r;
}

// Redraws the layer's objects and flags its record as changed.
void layerchanged(Handle layer) {
  wind& w = mainglobals.current;
  Rect bounds{};
  calcbounds(layer, &bounds, spotsall);
  drawedit(&w, &bounds);
  editedlayerchanged();
  sendxrtnevent(nullptr, kXrtnObjectsChanged, nullptr);
}

short finish(short started) { return started == kQuietStop ? 0 : started; }

}  // namespace

short combring(hier*, atom* atoms, const char*, Handle) {
  if (const short r = startreorder(atoms)) return finish(r);
  Handle layer = editedlayer();
  if (layer == nullptr) return 0;
  spot* spots = recordsof<spot>(layer);
  const long n = countof<spot>(layer);
  // bringFront: the unselected first; sendBack: the selected first; each group keeps its order.
  const bool front = atoms[0].token == tkbringfront;
  std::stable_partition(spots, spots + n, [front](const spot& s) { return selected(s) != front; });
  layerchanged(layer);
  return 0;
}

short comshuffle(hier*, atom* atoms, const char*, Handle) {
  if (const short r = startreorder(atoms)) return finish(r);
  Handle layer = editedlayer();
  const long n = countof<spot>(layer);
  if (n == 0) return 0;
  spot* spots = recordsof<spot>(layer);
  const bool forward = atoms[0].token == tkshuffleforward;
  const long step = forward ? 1 : -1;
  // Each selected object trades places with the nearest unselected one in the direction of the
  // move; one with only selected objects ahead stays.
  for (long i = forward ? n - 1 : 0; i >= 0 && i < n; i -= step) {
    if (!selected(spots[i])) continue;
    for (long j = i + step; j >= 0 && j < n; j += step) {
      if (selected(spots[j])) continue;
      std::swap(spots[i], spots[j]);
      break;
    }
  }
  layerchanged(layer);
  return 0;
}
