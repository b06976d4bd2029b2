// The automatic highlight of buttons: classic check boxes and radio buttons toggle, other buttons
// follow the mouse.
#include "tools/autohilite.h"

#include "platform/core/memory.h"
#include "render/redraw.h"
#include "render/controlroutes.h"
#include "render/spotfields.h"
#include "render/spotgeometry.h"
#include "shell/globals.h"
#include "store/savemark.h"

void recordlayerchange(Handle spots, const char* what) {
  const wind& current = mainglobals.current;
  const SInt32 owner = spots == current.backspots ? current.backstoreid : current.cardstoreid;
  // The click goes on when the layer cannot be marked: only the next save misses the change.
  markforsaving(current.project, owner, what);
}

void invertutil(Handle spots, SInt16 index, SInt16 on, SInt16 final) {
  if (spots == nullptr || index < 0 || index >= countof<spot>(spots)) return;
  spot& s = recordsof<spot>(spots)[index];
  if (s.spotclass != classbutton || (s.flags & spotflagautohilite) == 0) return;
  // A toggled box keeps its new state after the click: it is never marked as tracked.
  const bool toggles = s.type == styleradiobutton || s.type == stylecheckbox;
  if (toggles) {
    if (final) return;
    s.flags ^= spotflaghilited;
    recordlayerchange(spots, "A button's new state is");
  } else if (on) {
    s.flags |= spotflaghilited;
  } else {
    s.flags &= ~UInt32(spotflaghilited);
  }
  Rect drawn{};
  calcspot(spots, index, &drawn);
  drawedit(&mainglobals.current, &drawn);
  // The list may have moved while drawing: mark through the handle again.
  if (on && !toggles) recordsof<spot>(spots)[index].flags |= spotflagtracking;
}
