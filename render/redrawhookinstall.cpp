// Fills the global properties' redraw hooks with the pipeline's routines, and the fatal path's
// release of the offscreen world.
#include "render/redrawhookinstall.h"

#include "render/offscreen.h"
#include "render/offscreendepth.h"
#include "render/redraw.h"
#include "render/redrawroutes.h"
#include "render/windowfurniture.h"
#include "shell/globals.h"
#include "store/projectroutes.h"

void installredrawhooks() {
  redrawhooks.setcontrolidleall = setcontrolidleall;
  redrawhooks.draweditall = draweditall;
  redrawhooks.drawcurrent = [] { drawedit(&mainglobals.current, nullptr); };
  redrawhooks.ChangeOffScreenDepth = [](SInt16 bits) { return ChangeOffScreenDepth(bits); };
  redrawhooks.drawgrow = drawgrow;
  projecthooks.disposeoffscreen = DisposeOffScreen;
}
