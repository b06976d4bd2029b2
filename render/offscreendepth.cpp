// Re-making the shared offscreen world at another depth, on request and when the screen changes.
#include "render/offscreendepth.h"

#include "render/offscreen.h"
#include "render/pictures/picturecache.h"
#include "render/redraw.h"
#include "shell/globals.h"

namespace {

SInt16 oldepth = 0;  // the screen depth the last resync saw; 0 before the first

// Disposes the world and makes it at depth; on failure at maindepth (8 when that is unusable).
bool remake(SInt32 depth) {
  if (offscreen().world != nullptr) DisposeGWorld(offscreen().world);
  offscreen().world = nullptr;
  if (CreateOffScreen(depth)) {
    purgepictbuffer();  // its cached images have the old depth
    return true;
  }
  const SInt16 fallback = mainglobals.maindepth;
  CreateOffScreen(offscreendepthok(fallback) ? fallback : 8);
  return false;
}

void redrawcurrentwindow() {
  if (mainglobals.windcount > 0) drawedit(&mainglobals.current, nullptr);
}

}  // namespace

Boolean ChangeOffScreenDepth(SInt32 depth) { return offscreendepthok(depth) && remake(depth); }

void resyncoffscreen() {
  const SInt16 depth = currentdevicedepth();
  if (oldepth == 0 || oldepth == depth) {
    oldepth = depth;
    return;
  }
  if (offscreendepthok(depth)) remake(depth);
  mainglobals.maindepth = offscreen().depth;
  redrawcurrentwindow();
  oldepth = depth;
}
