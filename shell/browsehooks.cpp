// The hooks by which properties and commands reach browse-mode input.
#include "shell/browsehooks.h"

#include "commands/clickcommands.h"
#include "shell/browseinput.h"
#include "shell/charcase.h"
#include "shell/cursorselect.h"
#include "shell/menuchoice.h"
#include "shell/tooltips.h"
#include "tools/tooldispatch.h"

void installbrowsehooks() {
  clickhooks = clickservices{handletools, charcase, docommand};
  browsehooks.cleartooltip = cleartooltip;
  browsehooks.objectcursor = [](SInt16 message, Point) { objectcursor(message); };
}
