// Fills the global properties' redraw hooks with the pipeline's routines.
#include "render/redrawhookinstall.h"

#include "render/offscreendepth.h"
#include "render/redraw.h"
#include "render/redrawhooks.h"
#include "render/windowfurniture.h"
#include "shell/globals.h"

void installredrawhooks() {
  redrawhooks.setcontrolidleall = setcontrolidleall;
  redrawhooks.draweditall = draweditall;
  redrawhooks.drawcurrent = [] { drawedit(&mainglobals.current, nullptr); };
  redrawhooks.ChangeOffScreenDepth = [](SInt16 bits) { return ChangeOffScreenDepth(bits); };
  redrawhooks.drawgrow = drawgrow;
}
