// The hooks by which properties and commands reach browse-mode input.
#include "shell/browseroutes.h"

#include "commands/clickroutes.h"
#include "commands/inputroutes.h"
#include "platform/gui/menus.h"
#include "shell/browseinput.h"
#include "shell/charcase.h"
#include "shell/cursorselect.h"
#include "shell/menuchoice.h"
#include "shell/shellroutes.h"
#include "shell/textkeys.h"
#include "shell/tooltips.h"
#include "tools/textclick.h"
#include "tools/tooldispatch.h"

namespace {

constexpr MenuID kFirstMenu = 1;

// A typed command key that a menu of the current bar takes performs that menu's command.
short menukey(unsigned char ch) {
  if (GetMenuHandle(kFirstMenu) == nullptr) return 0;
  const SInt32 choice = MenuKey(ch);
  if ((choice >> 16) == 0) return 0;
  docommand(choice);
  return 1;
}

}  // namespace

void installbrowsehooks() {
  clickhooks = clickroutes{handletools, charcase, menukey};
  browsehooks.cleartooltip = cleartooltip;
  browsehooks.objectcursor = [](SInt16 message, Point) { objectcursor(message); };
  shellhooks.weinsert = weinsert;
  inputhooks.mousechunk = mousechunk;
}
