// Menu choices back to the current set, and command keys that no menu takes.
#include "shell/menuchoice.h"

#include "platform/core/clock.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/events.h"
#include "platform/gui/menus.h"
#include "platform/gui/windows.h"
#include "commands/quit.h"
#include "script/messagesend.h"
#include "shell/globals.h"
#include "shell/menubuild.h"
#include "shell/menusets.h"
#include "shell/windowentry.h"
#include "shell/windowfrontroutes.h"
#include "shell/windowlist.h"
#include "store/objectrecords.h"
#include "values/stringlists.h"

#include <string>

namespace {

// Turns a menu choice into a message to the scripts or an action of the engine. docommand splits
// the result into menu id and item, maps choices in the application and Help menus onto a line of
// the current set, then sends through itemsend or handles an item without a record. domenu finds
// an item by its text and gives docommand the same kind of result; sendmenukey reports a key to
// the front card window.
constexpr UInt32 kHiliteTicks = 6;  // the chosen title stays highlighted a tenth of a second
constexpr UInt32 kOfstTag = 0x4F667374;

// The top card window, null when there is none (or no window management to ask).
WindowRef topcardwindow() {
  WindowRef top = nullptr;
  if (windowfronthooks.topwindow) windowfronthooks.topwindow(&top);
  return top;
}

// The buffer is shared by all calls, so a result holds good only until the next call; use one at a
// time in an argument list.
ConstStr255Param pascal(const std::string& text) {
  static Str255 buffer;
  SetPascal(buffer, text);
  return buffer;
}

// The wait counts from `since`, so a handler's own time shortens it: after 4 ticks it waits 2
// more, after 10 none.
short finish(UInt32 since, short result) {
  const UInt32 until = since + kHiliteTicks;
  if (TickCount() < until) Delay(until - TickCount(), nullptr);
  HiliteMenu(0);
  return result;
}

bool glyphtitled(MenuRef m) {
  Str255 title;
  GetMenuTitle(m, title);
  return title[0] == 1 && title[1] == kApplicationMenuGlyph;
}

std::string menuname(const menuline& l) {
  const Handle name = reinterpret_cast<const menu*>(*l.menu)->name;
  return name ? std::string(*name, size_t(std::min<Size>(GetHandleSize(name), 255))) : std::string();
}

bool editingscripts() {
  const UInt32 keys = GetCurrentKeyModifiers();
  return mainglobals.editmenus && mainglobals.editscripts && (keys & shiftKey) && !(keys & cmdKey);
}

// The index of the current set's Help line, -1 when there is none.
SInt32 helpline() {
  const std::vector<menuline>& lines = currentline();
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].kind == kHelpLine) return SInt32(i);
  return -1;
}

}  // namespace

short docommand(SInt32 menuresult) {
  MenuID id = MenuID(UInt32(menuresult) >> 16);
  SInt32 item = SInt16(menuresult & 0xFFFF);
  MenuRef shown = GetMenuHandle(id);
  if (shown && glyphtitled(shown)) {
    if (item == 1) {
      const UInt32 start = TickCount();
      return finish(start, cardsend(pascal("show about"), kLockIgnored, mainglobals.current.window));
    }
    if (item == 2) return 0;
    MenuCommand command = 0;
    GetMenuItemCommandID(shown, MenuItemIndex(item), &command);
    if (command == kQuitCommand) {
      // Unhighlighted first, because a quit that goes through does not come back here.
      HiliteMenu(0);
      return shutdown(0);  // returns only when the quit was vetoed
    }
    SInt16 engineitems = 0;
    GetMenuItemProperty(shown, 0, kApplicationItemsProperty, kOfstTag, sizeof engineitems, nullptr, &engineitems);
    // The engine's own items come first in this menu, so the rest are renumbered to match the
    // line's records: with 5 of them, item 7 becomes 2.
    item -= engineitems;
  }
  std::vector<menuline>& lines = currentline();
  if (id == kHelpMenuID) {
    // The Help line's items follow the Help menu's own.
    const SInt32 help = helpline();
    if (help < 0) id = 0;
    else {
      // The difference in item counts is the number of the Help menu's own items: with 7 shown and
      // 3 from the line, item 6 becomes 2.
      item -= SInt32(CountMenuItems(shown)) - SInt32(CountMenuItems(GetMenuHandle(MenuID(help + 1))));
      id = MenuID(help + 1);
      shown = GetMenuHandle(id);
    }
  }
  if (id < 1 || id > SInt32(lines.size()) || item < 1) {
    if (GetHilitedMenu()) HiliteMenu(0);
    return kNoSuchMenuItem;
  }
  const UInt32 start = TickCount();
  const menuline& line = lines[size_t(id - 1)];
  const SInt32 count = line.items ? SInt32(GetHandleSize(line.items) / Size(sizeof(menuitem))) : 0;
  // Items past the last record exist only in the system menu; they count just for the menu named
  // by string 4, whose item text is taken as a font family.
  if (item > count) {
    Str255 label, name;
    SetPascal(label, PascalView(upstrsrc(4)));
    SetPascal(name, menuname(line));
    if (label[0] == 0 || !EqualString(name, label, false, true)) return finish(start, 0);
    Str255 family;
    GetMenuItemText(shown, MenuItemIndex(item), family);
    GetFNum(family, &mainglobals.paint.textfont);  // the textFont property
    menusend(&line, pascal("itemSelect"), topcardwindow());  // the Font menu's own result is not the choice's
    return finish(start, 0);
  }
  // Script editing is not part of this engine: a shift-choice while editing sends nothing.
  if (editingscripts()) return finish(start, 0);
  return finish(start, itemsend(&line, short(item - 1), pascal("itemSelect"), topcardwindow()));
}

short sendmenukey(unsigned char key) {
  WindowRef front = topcardwindow();
  if (front == nullptr || !IsWindowVisible(front)) return 0;
  std::string message;
  // Return, Enter and the quote get words of their own, the last because a quote inside quotes
  // would end the string early; k becomes menuKey "k".
  if (key == 13) message = "returnKey";
  else if (key == 3) message = "enterKey";
  else if (key == '"') message = "menuKey quote";
  else message = std::string("menuKey \"") + char(key) + '"';
  return cardsend(pascal(message), kLockOrdinary, front);
}

short domenu(std::string_view text) {
  Str255 wanted;
  SetPascal(wanted, text);
  constexpr MenuID kExternalMenus = 1023;
  MenuID id = 1;
  for (bool externals = false;; ++id) {
    MenuRef m = GetMenuHandle(id);
    if (m == nullptr) {
      if (externals || id >= kExternalMenus) return kNoItemWithText;
      externals = true;
      // The first gap in the ids jumps to the externals, the second ends the search; 1022 is set
      // here because the loop's ++id still follows.
      id = kExternalMenus - 1;
      continue;
    }
    for (MenuItemIndex n = 1; n <= CountMenuItems(m); ++n) {
      Str255 item;
      GetMenuItemText(m, n, item);
      std::string_view name = PascalView(item);
      name.remove_prefix(std::min(name.find_first_not_of('\0'), name.size()));
      Str255 shown;
      SetPascal(shown, name);
      // Id 2 and item 3 make 0x00020003; n counts the engine's own items too, which docommand
      // takes off.
      if (EqualString(shown, wanted, false, true)) return docommand(SInt32(UInt32(UInt16(id)) << 16 | n));
    }
  }
}
