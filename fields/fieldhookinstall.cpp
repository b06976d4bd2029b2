// The field module's entries of the store's and the renderers' route table.
#include "fields/fieldhookinstall.h"

#include "fields/fieldgeometry.h"
#include "fields/fielddrawing.h"
#include "fields/fieldediting.h"
#include "fields/fieldscroll.h"
#include "fields/fieldservices.h"
#include "shell/cardchangeservices.h"
#include "shell/globals.h"

void installfieldhooks() {
  fieldhooks.ldestview = ldestview;
  fieldhooks.fldmargins = [](const spot* s, SInt16 margins[4]) { fldmargins(s, margins); };
  fieldhooks.recalcfldscroll = [](Handle spots, SInt16 index, TXHandle rec, short redraw, short pin) -> short {
    return short(recalcfldscroll(spots, index, rec, redraw, pin, nullptr, nullptr, nullptr, nullptr));
  };
  fieldhooks.TXInstallScrollCallbackHook = TXInstallScrollCallbackHook;
  fieldhooks.westupidtext = westupidtext;
  fieldhooks.weopentextcom = weopentextcom;
  fieldhooks.wefakecontrol = wefakecontrol;
  fieldhooks.wefakerulercontrol = wefakerulercontrol;
  cardchangehooks.putdownfield = putdownfield;
  fieldhooks.TXInstallScrollCallbackHook = TXInstallScrollCallbackHook;
  fieldhooks.westupidtext = westupidtext;
  fieldhooks.weopentextcom = weopentextcom;
  fieldhooks.wefakecontrol = wefakecontrol;
  fieldhooks.wefakerulercontrol = wefakerulercontrol;
  cardchangehooks.putdownfieldutil = putdownfieldutil;
  cardchangehooks.putdownwerecs = [](Handle spots, Boolean dispose) { putdownwerecs(spots, dispose); };
  cardchangehooks.putdowngraph = [](Boolean* wasopen) {
    *wasopen = mainglobals.selectedgraphic >= 0;
    putdowngraph();
  };
}
