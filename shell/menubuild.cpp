// The system menu bar built again from the current menu set, and the whole bar disabled and
// enabled again around modal choosers.
#include "shell/menubuild.h"

#include "externals/xrtnevents.h"
#include "platform/core/bundle.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/draw/fontregistry.h"
#include "properties/globalrows.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "values/stringlists.h"

#include <algorithm>
#include <string>

namespace {

// Builds the system menu bar from the lines of the current menu set. buildmenubar throws the old
// bar away, has loadmenu make a menu for each line in order, and attaches submenus last. The line
// at index i gets menu id i + 1, and the rebuild, the submenus and the disabling of the bar rely
// on that numbering. The font and window menus are kept between rebuilds and given a new id when
// their line moves. While mainglobals.lockmenus is set, buildmenubar and drawmenubar do nothing.
constexpr UInt32 kMenuDisabled = 1;
// The item flags also hold the text style in bits 3 to 7 and the command key's modifiers in bits 8
// to 10; drawmenuitem shifts them out.
constexpr UInt32 kItemDisabled = 1, kItemDivideLine = 2, kItemCheckmark = 4;
constexpr UInt32 kOfstTag = 0x4F667374;  // 'Ofst'

// Cut at 255 bytes, the most a Pascal string can hold; a null handle gives an empty text.
std::string handletext(Handle h) {
  if (h == nullptr) return {};
  return std::string(*h, size_t(std::min<Size>(GetHandleSize(h), 255)));
}

const menu& menuof(const menuline& l) { return *reinterpret_cast<const menu*>(*l.menu); }
std::string nameof(const menuline& l) { return handletext(menuof(l).name); }

// Compares without regard to case but with regard to accents. An empty label matches nothing, so a
// menu without a name is not taken for a special one.
bool namedlike(const std::string& name, short label) {
  Str255 a, b;
  SetPascal(a, name);
  SetPascal(b, PascalView(upstrsrc(label)));
  return b[0] != 0 && EqualString(a, b, false, true);
}

// The one static buffer is overwritten by the next call, so use the result at once and never hold
// two of them together.
ConstStr255Param pascal(std::string_view text) {
  static Str255 buffer;
  SetPascal(buffer, text);
  return buffer;
}

// The engine's two items: "About" the application, and a separator.
void addengineitems(MenuRef m) {
  std::string about = "About %@";
  about.replace(about.find("%@"), 2, BundleInfoString("CFBundleName").value_or(""));
  // AppendMenu reads characters such as "(" and "/" as instructions. A blank item is therefore
  // appended first and its real text set afterwards, which is taken literally.
  AppendMenu(m, pascal(" "));
  SetMenuItemText(m, 1, pascal(about));
  SetMenuItemCommandID(m, 1, kAboutCommand);
  AppendMenu(m, pascal("(-"));
}

// Quit closes the application menu, after the project's own items; its command key shows beside
// it and chooses it through the menu bar.
void addquit(MenuRef m) {
  // The engine's two items already end in a separator, so another is added only when project items
  // follow them.
  if (CountMenuItems(m) > 2) AppendMenu(m, pascal("(-"));
  AppendMenu(m, pascal("Quit"));
  SetMenuItemCommandID(m, CountMenuItems(m), kQuitCommand);
  SetItemCmd(m, CountMenuItems(m), 'Q');
}

MenuRef newapplicationmenu(MenuID id) {
  MenuRef m = NewMenu(id, pascal(std::string(1, char(kApplicationMenuGlyph))));
  addengineitems(m);
  return m;
}

void attachsubmenus() {
  const std::vector<menuline>& lines = currentline();
  for (size_t i = 0; i < lines.size(); ++i) {
    const menuline& sub = lines[i];
    if (sub.kind > kPopUpLine) continue;
    SInt32 p = 0;
    menuline parent{};
    if (!hasmenu(sub.parentfile, sub.parentnumber, &parent, &p)) continue;
    if (parent.kind == kHelpLine) {
      putresulttext(65);
      continue;
    }
    // p is the parent's line index, so its menu has the id p + 1.
    MenuRef m = GetMenuHandle(MenuID(p + 1));
    const UInt16 count = CountMenuItems(m);
    if (count == 0) continue;
    // A parent item out of range is moved to the nearest one: in a menu of 5 items, 0 becomes 1
    // and 9 becomes 5.
    const MenuItemIndex n = MenuItemIndex(std::clamp<int>(sub.parentitem, 1, count));
    const std::string name = nameof(sub);
    SetMenuItemText(m, n, pascal(namedlike(name, 3) ? std::string(1, char(kApplicationMenuGlyph)) : name));
    SetItemCmd(m, n, hMenuCmd);
    // With hMenuCmd as its command key, an item's mark is read as the id of its submenu: the line
    // at index 4 is submenu 5.
    SetItemMark(m, n, CharParameter(i + 1));
    if (menuof(sub).flags & kMenuDisabled) DisableMenuItem(m, n);
    else EnableMenuItem(m, n);
  }
}

// A bar menu named "Apple" or like label 3 is the project's application menu, in place of the engine's.
bool isapplicationline(const menuline& l) {
  if (l.kind != kBarLine) return false;
  Str255 name, apple;
  SetPascal(name, nameof(l));
  SetPascal(apple, "Apple");
  return namedlike(nameof(l), 3) || EqualString(name, apple, false, true);
}

bool glyphtitled(MenuRef m) {
  Str255 title;
  GetMenuTitle(m, title);
  return title[0] == 1 && title[1] == kApplicationMenuGlyph;
}

}  // namespace

void drawmenuitem(MenuRef m, const menuline& line) {
  if (line.items == nullptr) return;
  const auto* items = reinterpret_cast<const menuitem*>(*line.items);
  const size_t count = size_t(GetHandleSize(line.items)) / sizeof(menuitem);
  for (size_t k = 0; k < count; ++k) {
    const menuitem& item = items[k];
    if (item.flags & kItemDivideLine) {
      AppendMenu(m, pascal("(-"));
      continue;
    }
    AppendMenu(m, pascal(" "));
    const MenuItemIndex n = CountMenuItems(m);
    SetMenuItemText(m, n, pascal(handletext(item.text)));
    if (item.commandkey != 0) {
      SetItemCmd(m, n, item.commandkey);
      // Flags of 0x0300 give 3, shift and option together.
      SetMenuItemModifiers(m, n, UInt8((item.flags >> 8) & 7));  // shift, option, control: 1, 2, 4
    }
    if (item.flags & kItemDisabled) DisableMenuItem(m, n);
    if (item.flags & kItemCheckmark) CheckMenuItem(m, n, true);
    // Flags of 0x18 give style 3, bold and italic; a style of 0 leaves the item plain.
    if (const Style style = Style((item.flags >> 3) & 0x1F)) SetItemStyle(m, n, style);
  }
}

namespace {

// Made once, kept across rebuilds and only renumbered.
MenuRef fontmenu = nullptr;
MenuRef windowmenu = nullptr;

void enablewhole(MenuRef m, const menuline& line) {
  // Item 0 stands for the menu as a whole.
  if (menuof(line).flags & kMenuDisabled) DisableMenuItem(m, 0);
  else EnableMenuItem(m, 0);
}

MenuRef standardfontmenu(const menuline& line, MenuID id) {
  if (!IsValidMenu(fontmenu)) {
    fontmenu = NewMenu(id, pascal(PascalView(upstrsrc(4))));
    CreateStandardFontMenu(fontmenu, 0);
    // A new menu starts in the system font, so clearing this makes the check below apply the item
    // fonts again if they are wanted.
    mainglobals.wysiwygshown = 0;
  } else if (GetMenuID(fontmenu) != id) {
    SetMenuID(fontmenu, id);
  }
  if (mainglobals.wysiwygfontmenu && !mainglobals.wysiwygshown) WysiwygFontMenu(true);
  else if (!mainglobals.wysiwygfontmenu && mainglobals.wysiwygshown) WysiwygFontMenu(false);
  enablewhole(fontmenu, line);
  return fontmenu;
}

MenuRef standardwindowmenu(const menuline& line, MenuID id) {
  if (!IsValidMenu(windowmenu)) CreateStandardWindowMenu(id, pascal(PascalView(upstrsrc(12))), &windowmenu);
  SetMenuID(windowmenu, id);
  enablewhole(windowmenu, line);
  return windowmenu;
}

}  // namespace

MenuRef InsertHelpMenu(MenuRef m) {
  MenuRef help = nullptr;
  MenuItemIndex first = 0;
  if (HMGetHelpMenu(&help, &first) != noErr || help == nullptr) {
    putresulttext(64);
    return nullptr;
  }
  mainglobals.helpmenuinserted = 1;
  // Items left from an earlier build are deleted from the last one down, so that the numbers of
  // those still to go do not shift.
  for (MenuItemIndex n = CountMenuItems(help); n >= first && n >= 1; --n) DeleteMenuItem(help, n);
  if (IsMenuItemEnabled(m, 0)) EnableMenuItem(help, 0);
  else DisableMenuItem(help, 0);
  if (first > 1) {
    Str255 before;
    GetMenuItemText(help, MenuItemIndex(first - 1), before);
    // The project's items are set apart from the system's own, unless a separator already stands
    // there.
    if (PascalView(before) != "-") AppendMenu(help, pascal("(-"));
  }
  for (MenuItemIndex n = 1; n <= CountMenuItems(m); ++n) {
    Str255 text;
    GetMenuItemText(m, n, text);
    if (PascalView(text) == "-") {
      AppendMenu(help, pascal("(-"));
      continue;
    }
    AppendMenu(help, pascal(" "));
    const MenuItemIndex added = CountMenuItems(help);
    SetMenuItemText(help, added, text);
    CharParameter c = 0;
    // The comma runs the getter and then tests the value it stored, so a mark of 0 is not copied;
    // the command key and icon below work the same way.
    if (GetItemMark(m, n, &c), c) SetItemMark(help, added, c);
    if (GetItemCmd(m, n, &c), c) SetItemCmd(help, added, c);
    SInt16 icon = 0;
    if (GetItemIcon(m, n, &icon), icon) SetItemIcon(help, added, icon);
  }
  // The line's own menu is inserted outside the visible bar, where GetMenuHandle still finds it by
  // its id; the system Help menu shows the copied items.
  InsertMenu(m, hierMenu);
  InsertMenu(help, 0);
  return help;
}

void WysiwygFontMenu(bool on) {
  if (!IsValidMenu(fontmenu)) return;
  for (MenuItemIndex n = 1; n <= CountMenuItems(fontmenu); ++n) {
    SInt16 family = 0;
    if (on) {
      Str255 text;
      GetMenuItemText(fontmenu, n, text);
      GetFNum(text, &family);
    }
    // With on false, family is still 0, which puts the item back into the system font.
    SetMenuItemFontID(fontmenu, n, family);
  }
  mainglobals.wysiwygshown = on ? 1 : 0;
}

MenuRef loadmenu(const menuline& line, MenuID id) {
  const std::string name = nameof(line);
  MenuRef m = nullptr;
  if (isapplicationline(line)) {
    m = newapplicationmenu(id);
    const SInt16 engineitems = 2;
    // Records how far the project's items are shifted: with two engine items in front, the
    // project's first item is menu item 3.
    SetMenuItemProperty(m, 0, kApplicationItemsProperty, kOfstTag, sizeof engineitems, &engineitems);
  } else {
    m = NewMenu(id, pascal(name));
  }
  drawmenuitem(m, line);
  if (isapplicationline(line)) addquit(m);
  if (menuof(line).flags & kMenuDisabled) DisableMenuItem(m, 0);
  if (namedlike(name, 4) || namedlike(name, 12)) {
    // A line named like label 4 or 12 gives only its name, id and enabled state; the menu just
    // built from its items is dropped for the standard font or window menu.
    DisposeMenu(m);
    m = namedlike(name, 4) ? standardfontmenu(line, id) : standardwindowmenu(line, id);
  }
  if (line.kind == kHelpLine) InsertHelpMenu(m);
  else InsertMenu(m, line.kind == kBarLine ? 0 : hierMenu);
  return m;
}

void buildmenubar() {
  if (mainglobals.lockmenus) return;
  mainglobals.helpmenuinserted = 0;
  HiliteMenu(0);
  // Ids run from 1 without a gap, so the first id with no menu ends the loop. The two kept menus
  // are passed over, as fontmenu and windowmenu still point to them.
  for (MenuID id = 1; MenuRef m = GetMenuHandle(id); ++id)
    if (m != fontmenu && m != windowmenu) DisposeMenu(m);
  DisposeMenu(GetMenuHandle(kApplicationMenuID));
  ClearMenuBar();
  const std::vector<menuline>& lines = currentline();
  if (std::none_of(lines.begin(), lines.end(), isapplicationline)) {
    MenuRef app = newapplicationmenu(kApplicationMenuID);
    addquit(app);
    InsertMenu(app, 0);
  }
  for (size_t i = 0; i < lines.size(); ++i) loadmenu(lines[i], MenuID(i + 1));
  // Runs after the loop because a submenu's parent may stand on a later line, and its menu must
  // exist by then.
  attachsubmenus();
  sendxrtnevent(nullptr, kXrtnMenusBuilt, &mainglobals.theevent);
}

// An external that takes the drawing keeps the menu bar to itself.
void drawmenubar() {
  if (!mainglobals.menubarshown || mainglobals.lockmenus) return;
  if (sendxrtnevent(nullptr, kXrtnMenuBar, &mainglobals.theevent)) return;
  ShowMenuBar();
  DrawMenuBar();
}

void showmenu() {
  // Set even when an external takes the event, so later calls know the bar is meant to be visible.
  mainglobals.menubarshown = 1;
  HiliteMenu(0);
  if (sendxrtnevent(nullptr, kXrtnMenuBar, &mainglobals.theevent)) return;
  ShowMenuBar();
}

void hidemenu() {
  if (!mainglobals.menubarshown) return;
  mainglobals.menubarshown = 0;
  HideMenuBar();
}

// Index id - 1 holds the state of menu id, and an id without a menu stays false. The application
// menu, known by its one-glyph title, has its items disabled one by one, while other menus are
// disabled as a whole.
std::vector<bool> DisableMenuBar() {
  std::vector<bool> enabled(size_t(currentnumlines()), false);
  for (MenuID id = 1; id <= currentnumlines(); ++id) {
    MenuRef m = GetMenuHandle(id);
    if (!m) continue;
    enabled[size_t(id - 1)] = IsMenuItemEnabled(m, 0);
    if (glyphtitled(m))
      for (MenuItemIndex n = 1; n <= CountMenuItems(m); ++n) DisableMenuItem(m, n);
    else DisableMenuItem(m, 0);
  }
  HiliteMenu(0);
  if (mainglobals.menubarshown) DrawMenuBar();
  return enabled;
}

// Expects the answer of DisableMenuBar. A menu that was disabled before stays disabled, and so
// does one whose id lies beyond the end of the vector, as when lines were added in between.
void ReEnableMenuBar(const std::vector<bool>& enabled) {
  for (MenuID id = 1; id <= currentnumlines(); ++id) {
    MenuRef m = GetMenuHandle(id);
    if (!m) continue;
    if (glyphtitled(m))
      for (MenuItemIndex n = 1; n <= CountMenuItems(m); ++n) EnableMenuItem(m, n);
    else if (size_t(id - 1) < enabled.size() && enabled[size_t(id - 1)]) EnableMenuItem(m, 0);
  }
  HiliteMenu(0);
  if (mainglobals.menubarshown) DrawMenuBar();
}
