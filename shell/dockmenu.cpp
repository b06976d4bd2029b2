// The dock menu: built from one menu of a project, its choices sent to that menu's items.
#include "shell/dockmenu.h"

#include "platform/core/pstring.h"
#include "script/messagesend.h"
#include "script/scripterrors.h"
#include "shell/menubuild.h"
#include "shell/menuchoice.h"
#include "shell/menusets.h"
#include "shell/windowfrontroutes.h"
#include "shell/windowmanagement.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"

#include <cstdio>
#include <string>

namespace {

constexpr UInt32 kMenuDisabled = 1;
MenuRef dock = nullptr;

constexpr UInt32 kDockCommandPrefix = UInt32('D') << 8 | 'M';

}  // namespace

MenuRef dockmenu() { return dock; }

void setdockmenuline(menuline* line) {
  removedockmenu();
  menuline built{};
  if (completeline(line->file, line->menunumber, &built) != noErr) return;
  built.parentfile = built.file;
  built.parentnumber = built.menustoreid;
  built.kind = kDockLine;
  built.parentitem = kDockLine;
  const menu& m = *recordsof<menu>(built.menu);
  Str255 title{};
  SetPascal(title, m.name ? std::string(*m.name, size_t(std::min<Size>(GetHandleSize(m.name), 255))) : std::string());
  dock = NewMenu(kDockMenuID, title);
  drawmenuitem(dock, built);
  // Command ids "DMnn" as the tile menu knew them; the toolkit items carry their numbers besides,
  // so items from 100 on, whose ids repeat those of 10 to 99, still choose themselves.
  for (MenuItemIndex k = 1; k <= CountMenuItems(dock); ++k) {
    char text[16];
    std::snprintf(text, sizeof text, "DM%02u", unsigned(k));
    const MenuCommand id = MenuCommand(UInt8(text[0])) << 24 | MenuCommand(UInt8(text[1])) << 16 |
                           MenuCommand(UInt8(text[2])) << 8 | UInt8(text[3]);
    if (SetMenuItemCommandID(dock, k, id) != noErr) break;
  }
  if (m.flags & kMenuDisabled) DisableMenuItem(dock, 0);
  dockline() = built;
  // Its choices come as process commands, to the handler installed with the first dock menu.
  static bool listening = false;
  static const EventTypeSpec commands[] = {{kEventClassCommand, kEventCommandProcess}};
  if (!listening) listening = InstallApplicationEventHandler(PappRTDockMenuHandlerProc, 1, commands, nullptr, nullptr) == noErr;
  SetApplicationDockMenu(dock);
}

void removedockmenu() {
  if (dock == nullptr) return;
  DisposeMenu(dock);
  dock = nullptr;
  const menuline line = dockline();
  dockline() = menuline{};
  releaseline(line);
  dumpfile(line.file);
}

short dockmenuchoice(MenuItemIndex item) {
  const menuline& line = dockline();
  const long count = line.items ? countof<menuitem>(line.items) : 0;
  if (dock == nullptr || item < 1 || item > count) return kNoSuchMenuItem;
  WindowRef front = nullptr;
  if (windowfronthooks.topwindow) windowfronthooks.topwindow(&front);
  Str255 message{};
  SetPascal(message, "itemSelect");
  return itemsend(&line, short(item - 1), message, front);
}

OSStatus PappRTDockMenuHandlerProc(EventHandlerCallRef next, EventRef event, void* userdata) {
  enterCarbonEvent(next, event, userdata);
  HICommand command{};
  OSStatus answer = eventNotHandledErr;
  if (dock != nullptr &&
      GetEventParameter(event, kEventParamDirectObject, typeHICommand, nullptr, sizeof command, nullptr, &command) ==
          noErr &&
      command.commandID >> 16 == kDockCommandPrefix) {
    // The item's own number where the command names it; else the number the id's digits give.
    const MenuItemIndex item = command.menu.menuRef == dock && command.menu.menuItemIndex > 0
                                   ? command.menu.menuItemIndex
                                   : MenuItemIndex(((command.commandID >> 8 & 0xFF) - '0') * 10 +
                                                   ((command.commandID & 0xFF) - '0'));
    const short result = dockmenuchoice(item);
    if (result > 0 && result != kNoSuchMenuItem) doerror(result);
    answer = noErr;
  }
  exitCarbonEvent();
  return answer;
}
