// Fills the entries through which the rest of the engine reaches the native controls.
#include "render/nativecontrolinstall.h"

#include "render/controlroutes.h"
#include "render/controllife.h"
#include "render/controlparking.h"
#include "render/controlpropertyroutes.h"
#include "render/controlsettings.h"
#include "render/iconcontent.h"
#include "render/knobs.h"
#include "render/themebuttons.h"
#include "shell/cardchangeroutes.h"
#include "store/liverecordroutes.h"

// Points the entries of four hook tables at the control functions, so that callers reach them
// through the tables, then registers the content plotter and installs the theme buttons. Entries
// whose parameter types differ from the function's go through a small lambda that converts the
// argument.
void installnativecontrols() {
  controlhooks.SquashControls = SquashControls;
  controlhooks.UnsquashDefaults = UnsquashDefaults;
  controlhooks.setcontrolidle = setcontrolidle;
  controlhooks.SquashThrobbers = SquashThrobbers;
  controlhooks.flushobject = flushobject;
  // The selection knobs reappear after every redraw of a card.
  controlhooks.drawact = drawact;
  cardchangehooks.putdowncontrols = putdowncontrols;
  liverecordhooks.dumpspotcontrol = dumpspotcontrol;
  controlpropertyhooks.ismagicuprop = ismagicuprop;
  // The entry takes a 32-bit index but the function gets 16 bits.
  controlpropertyhooks.ismagicupropidx = [](const objread* d, SInt32 index) { return ismagicupropidx(d, SInt16(index)); };
  controlpropertyhooks.readhasmagicuprops = readhasmagicuprops;
  // Comparing with 0 keeps every nonzero value true; 256 cast straight to a one-byte Boolean would
  // turn into 0.
  controlpropertyhooks.lowflush = [](objread* d, SInt16 all) { lowflush(d, Boolean(all != 0)); };
  controlpropertyhooks.docontrolup = [](spot* s, SInt16 inbackground) { docontrolup(s, Boolean(inbackground != 0)); };
  controlpropertyhooks.docontroldown = docontroldown;
  SetControlContentPlotter(plotownedcontent);
  installthemebuttons();
}
