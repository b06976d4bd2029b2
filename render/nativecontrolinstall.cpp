// Fills the entries through which the rest of the engine reaches the native controls.
#include "render/nativecontrolinstall.h"

#include "render/controlhooks.h"
#include "render/controllife.h"
#include "render/controlparking.h"
#include "render/themebuttons.h"
#include "shell/cardchangeservices.h"
#include "store/liverecords.h"

void installnativecontrols() {
  controlhooks.SquashControls = SquashControls;
  controlhooks.UnsquashDefaults = UnsquashDefaults;
  controlhooks.setcontrolidle = setcontrolidle;
  controlhooks.SquashThrobbers = SquashThrobbers;
  controlhooks.flushobject = flushobject;
  cardchangehooks.putdowncontrols = putdowncontrols;
  liverecordhooks.dumpspotcontrol = dumpspotcontrol;
  installthemebuttons();
}
