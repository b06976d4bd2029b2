// Menus of the window system: menu records by id, the menu list and bar, and the toolkit menus made
// from them.
#include "platform/gui/menus.h"

#include "platform/core/bundle.h"
#include "platform/core/macroman.h"
#include "platform/core/pstring.h"
#include "platform/gui/application.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/menubar.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/menutext.h"
#include "platform/gui/terminationwatch.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowrecord.h"
#include "platform/gui/windowwidget.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using PropertyKey = std::pair<OSType, OSType>;
using Properties = std::map<PropertyKey, std::vector<char>>;

// Items are held by value in the menu's vector, so a pointer or reference to one is good only
// until an item is inserted or deleted.
struct MenuItemRecord {
  std::string text;  // Mac Roman
  // cmd is either a key character or hMenuCmd. With hMenuCmd, mark is no longer a mark but the id
  // of the submenu, which GetMenuHandle looks up, so the submenu is found only while it is in the
  // menu list.
  UInt8 cmd = 0, mark = 0, modifiers = kMenuNoModifiers;
  SInt16 icon = 0, fontID = 0;
  Style style = normal;
  bool enabled = true;
  MenuCommand command = 0;
  Properties properties;
};

}  // namespace

// A MenuRef is the plain address of one of these. The record is held by unique_ptr in
// MenuState::all, so its address stays the same however that vector grows, until DisposeMenu frees
// it.
struct OpaqueMenuRef {
  MenuID id = 0;
  std::string title;  // Mac Roman
  bool enabled = true;
  std::vector<MenuItemRecord> items;
  Properties properties;
  bool windowMenu = false;  // shows the windows after its own items
  // toolkitMenu refills this one object in place, so its address can serve to find the record
  // again (MenuSelect) while bars and the tray go on using it. The setters below change the record
  // alone; what is shown follows when the toolkit menu is next rebuilt.
  std::unique_ptr<QMenu> toolkit;  // made when shown
};

namespace {

// Only `all` owns menus. bar, hier and dock hold bare pointers into it, so a menu has to leave all
// three before its record is freed, as DisposeMenu sees to.
struct MenuState {
  std::vector<std::unique_ptr<OpaqueMenuRef>> all;
  std::vector<MenuRef> bar;  // in the menu list, shown in the bar, left to right
  std::vector<MenuRef> hier;  // in the menu list, not in the bar
  MenuID hilited = 0;
  bool barVisible = true;
  std::unique_ptr<QMenuBar> toolkitBar;
  MenuRef dock = nullptr;
  std::unique_ptr<QSystemTrayIcon> tray;
  bool redrawQueued = false;
};

// Never destroyed: its toolkit menus must not outlive the application at exit.
MenuState& state() {
  static MenuState* s = new MenuState;
  return *s;
}

// Checks the address against the known records without reading through it, so a MenuRef already
// disposed of can be passed in. The public calls filter their argument here or through itemOf.
MenuRef live(MenuRef menu) { return IsValidMenu(menu) ? menu : nullptr; }

// Item numbers count from 1. Number 0, which some calls take to mean the menu itself, gives null
// here, as does a number past the end; those calls must handle 0 first.
MenuItemRecord* itemOf(MenuRef menu, MenuItemIndex item) {
  if (!live(menu) || item < 1 || item > menu->items.size()) return nullptr;
  return &menu->items[item - 1];
}

// One field of an item: menuItemNotFoundErr (and zero read) when there is no such item.
template <class T>
OSErr setfield(MenuRef menu, MenuItemIndex item, T MenuItemRecord::*field, T value) {
  MenuItemRecord* r = itemOf(menu, item);
  if (!r) return menuItemNotFoundErr;
  r->*field = value;
  return noErr;
}

// The out pointer may be null. The value is converted to the caller's type, so a byte field can be
// read into a wider CharParameter.
template <class T, class Out>
OSErr getfield(MenuRef menu, MenuItemIndex item, T MenuItemRecord::*field, Out* out) {
  const MenuItemRecord* r = itemOf(menu, item);
  if (out) *out = r ? Out(r->*field) : Out();
  return r ? OSErr(noErr) : OSErr(menuItemNotFoundErr);
}

// A null Pascal string counts as an empty one.
std::string bytes(ConstStr255Param s) { return s ? std::string(PascalView(s)) : std::string(); }

MenuItemRecord recordOf(const MenuItemText& parsed) {
  MenuItemRecord r;
  r.text = parsed.text;
  r.cmd = parsed.cmd;
  r.mark = parsed.mark;
  r.icon = parsed.icon;
  r.style = parsed.style;
  r.enabled = parsed.enabled;
  return r;
}

// One string may describe several items, so it is parsed in full and then inserted as one run.
// `at` is the number of existing items that stay in front: with 5 items and at = 2 the first new
// item becomes number 3. A larger value than the item count appends.
void insertItems(MenuRef menu, ConstStr255Param data, size_t at) {
  if (!live(menu)) return;
  std::vector<MenuItemRecord> records;
  for (const MenuItemText& parsed : ParseMenuItemText(bytes(data))) records.push_back(recordOf(parsed));
  menu->items.insert(menu->items.begin() + std::min(at, menu->items.size()), records.begin(), records.end());
}

bool inList(const std::vector<MenuRef>& list, MenuRef menu) {
  return std::find(list.begin(), list.end(), menu) != list.end();
}

// A bar menu that goes takes its toolkit title with it: the bars show the list again once the
// change is over (a rebuild's many steps make one redraw), as a system redraws its bar when the
// application comes to the front after a rebuild without a draw.
void barChanged() {
  // The flag lets one queued call stand for many changes. Without an application there is no event
  // loop to run it, so nothing is queued and the flag stays clear for a later change.
  if (state().redrawQueued || !qApp) return;
  state().redrawQueued = true;
  QTimer::singleShot(0, qApp, [] {
    // Cleared before drawing, so that a change made during the draw can queue another one.
    state().redrawQueued = false;
    DrawMenuBar();
  });
}

// The bar is tested before the erase, since afterwards the menu could not be found there. Leaving
// hier alone needs no redraw. Null matches no entry, so DeleteMenu may pass the result of a failed
// lookup.
void leaveList(MenuRef menu) {
  if (inList(state().bar, menu)) barChanged();
  for (auto* list : {&state().bar, &state().hier}) std::erase(*list, menu);
}

// Qt reads '&' as a mnemonic marker.
QString shownText(const std::string& macRoman) {
  return QString::fromStdU16String(MacRomanToUTF16(macRoman)).replace(u'&', QStringLiteral("&&"));
}

// Gives the text for the shortcut column, empty for an item without a key or with a submenu. A cmd
// of 'n' with just the shift bit set gives "Ctrl+Shift+N".
QString keyText(const MenuItemRecord& r) {
  if (!r.cmd || r.cmd == hMenuCmd) return {};
  // Named as the keyboard names them: the command key is Ctrl, the control key Meta.
  QString keys;
  // This bit works the other way round from the rest: Ctrl belongs to the shortcut unless it is
  // set.
  if (!(r.modifiers & kMenuNoCommandModifier)) keys += QStringLiteral("Ctrl+");
  if (r.modifiers & kMenuControlModifier) keys += QStringLiteral("Meta+");
  if (r.modifiers & kMenuOptionModifier) keys += QStringLiteral("Alt+");
  if (r.modifiers & kMenuShiftModifier) keys += QStringLiteral("Shift+");
  return keys + QString::fromStdU16String(MacRomanToUTF16(std::string(1, char(r.cmd)))).toUpper();
}

// Packs a choice as menu id in the high 16 bits and item number in the low 16: id 129, item 3
// gives 0x00810003. The cast through UInt16 keeps a negative id from spreading its sign bits
// beyond its own half.
SInt32 resultOf(MenuID id, MenuItemIndex item) { return SInt32((UInt32(UInt16(id)) << 16) | item); }

// Declared ahead because addAction and toolkitMenu call each other for submenus.
QMenu* toolkitMenu(MenuRef menu, int depth);

// Adds exactly one action for each item, separators included, so that an action's position in the
// toolkit menu matches its item number. PopUpMenuSelect relies on this.
void addAction(QMenu* shown, MenuRef menu, MenuItemIndex index, int depth) {
  const MenuItemRecord& r = menu->items[index - 1];
  if (r.text == "-") {
    shown->addSeparator()->setData(resultOf(menu->id, index));
    return;
  }
  // Qt draws the text after a tab in the shortcut column without registering a shortcut; matching
  // keys to items is left to MenuKey.
  QAction* action = shown->addAction(shownText(r.text) + (r.cmd && r.cmd != hMenuCmd ? u'\t' + keyText(r) : QString()));
  action->setData(resultOf(menu->id, index));
  // An item is usable only while its menu is enabled too, the same rule as in IsMenuItemEnabled.
  action->setEnabled(r.enabled && menu->enabled);
  // With a submenu the mark is a menu id and must not show as a check. Otherwise any mark
  // character appears as the toolkit's check.
  if (r.mark && r.cmd != hMenuCmd) {
    action->setCheckable(true);
    action->setChecked(true);
  }
  QFont font = action->font();
  font.setBold(r.style & bold);
  font.setItalic(r.style & italic);
  font.setUnderline(r.style & underline);
  action->setFont(font);
  // A submenu chain that loops back shows its first turn only.
  if (r.cmd == hMenuCmd && depth < 16)
    if (MenuRef sub = GetMenuHandle(r.mark); sub && sub != menu) action->setMenu(toolkitMenu(sub, depth + 1));
}

// The visible titled document windows, front first, each choosing itself.
void addWindowItems(QMenu* shown, MenuRef menu) {
  // Window items are numbered on from the menu's own: after 4 items the first window is number 5.
  // They have no MenuItemRecord, so itemOf finds nothing under these numbers.
  MenuItemIndex index = MenuItemIndex(menu->items.size());
  for (WindowRef w : WindowList()) {
    if (!w->visible || w->windowClass != kDocumentWindowClass || w->title.empty()) continue;
    QAction* action = shown->addAction(shownText(w->title));
    action->setData(resultOf(menu->id, ++index));
    action->setCheckable(true);
    // Compared with the front of the whole window list, so no item is checked while the front
    // window is one that was skipped above.
    action->setChecked(w == WindowList().front());
    // The action is the connection's context, so the connection ends with it when the menu is
    // cleared. The window may have closed since the menu was built, hence the check before
    // selecting it.
    QObject::connect(action, &QAction::triggered, action, [w] {
      if (IsValidWindowPtr(w)) SelectWindow(w);
    });
  }
}

// The toolkit menu of a record, made again from it.
QMenu* toolkitMenu(MenuRef menu, int depth) {
  if (!menu->toolkit) menu->toolkit = std::make_unique<QMenu>();
  QMenu* shown = menu->toolkit.get();
  // Deletes the actions of the previous build, so a QAction pointer must not be kept across a
  // rebuild.
  shown->clear();
  // The application-menu glyph has no picture here: that menu shows the application's name.
  const bool application = menu->title == std::string(1, char(kApplicationMenuGlyph));
  shown->setTitle(shownText(application ? BundleInfoString("CFBundleName").value_or(menu->title) : menu->title));
  shown->menuAction()->setEnabled(menu->enabled);
  for (MenuItemIndex i = 1; i <= menu->items.size(); ++i) addAction(shown, menu, i, depth);
  if (menu->windowMenu) addWindowItems(shown, menu);
  return shown;
}

// Turns a menu's outcome into the packed result; 0 means that nothing was chosen.
SInt32 chosen(QAction* action) { return action && action->data().isValid() ? action->data().toInt() : 0; }

// Searches the menu and then its submenus for an enabled item with the key.
SInt32 keyIn(MenuRef menu, unsigned char key, int depth) {
  // `key` must already be upper case, since only the item's side is converted below. A disabled
  // menu also hides its submenus from the search, and the depth limit ends a chain of submenus
  // that loops back.
  if (!menu->enabled || depth > 16) return 0;
  for (MenuItemIndex i = 1; i <= menu->items.size(); ++i) {
    const MenuItemRecord& r = menu->items[i - 1];
    if (r.enabled && r.cmd != hMenuCmd && r.cmd && MacRomanUpper(r.cmd) == key) return resultOf(menu->id, i);
  }
  // A second pass, so that the menu's own items win over a submenu's item with the same key. A
  // match there carries the submenu's id in its result.
  for (const MenuItemRecord& r : menu->items)
    if (MenuRef sub = r.cmd == hMenuCmd ? GetMenuHandle(r.mark) : nullptr; sub && sub != menu)
      if (SInt32 found = keyIn(sub, key, depth + 1)) return found;
  return 0;
}

// Copies the bytes, replacing any earlier value under the same creator and tag. A null pointer is
// accepted with size 0 and stores an empty property, which getProperty still finds.
OSStatus setProperty(Properties& properties, OSType creator, OSType tag, UInt32 size, const void* data) {
  if (!data && size) return paramErr;
  const char* from = static_cast<const char*>(data);
  properties[{creator, tag}] = std::vector<char>(from, from + size);
  return noErr;
}

// The actual size is the stored one even when the buffer is smaller: with 10 bytes stored and room
// for 4, it reports 10, copies 4 and returns noErr. A null buffer asks for the size alone. When
// the property is missing the outputs are left untouched.
OSStatus getProperty(const Properties& properties, OSType creator, OSType tag, UInt32 bufferSize, UInt32* actualSize,
                     void* buffer) {
  auto found = properties.find({creator, tag});
  if (found == properties.end()) return menuPropertyNotFoundErr;
  const UInt32 size = UInt32(found->second.size());
  if (actualSize) *actualSize = size;
  if (buffer) std::memcpy(buffer, found->second.data(), std::min(size, bufferSize));
  return noErr;
}

}  // namespace

// The new menu is owned by the state until DisposeMenu, but is in neither part of the menu list
// until InsertMenu puts it there. The id is not checked for duplicates here.
MenuRef NewMenu(MenuID menuID, ConstStr255Param title) {
  auto menu = std::make_unique<OpaqueMenuRef>();
  menu->id = menuID;
  menu->title = bytes(title);
  state().all.push_back(std::move(menu));
  return state().all.back().get();
}

// The order matters: the dock and its tray icon let go of the toolkit menu first, then the menu
// list drops the record, and only then is the record freed together with its QMenu. A menu that is
// not valid is ignored.
void DisposeMenu(MenuRef menu) {
  if (!live(menu)) return;
  if (menu == state().dock) SetApplicationDockMenu(nullptr);
  leaveList(menu);
  std::erase_if(state().all, [menu](const auto& m) { return m.get() == menu; });
}

Boolean IsValidMenu(MenuRef menu) {
  return menu && std::any_of(state().all.begin(), state().all.end(), [menu](const auto& m) { return m.get() == menu; });
}

MenuID GetMenuID(MenuRef menu) { return live(menu) ? menu->id : 0; }
void SetMenuID(MenuRef menu, MenuID menuID) {
  if (live(menu)) menu->id = menuID;
}

StringPtr GetMenuTitle(MenuRef menu, Str255 title) {
  SetPascal(title, live(menu) ? menu->title : std::string());
  return title;
}

// Changes the record only; a bar shows the new title after the next DrawMenuBar.
OSStatus SetMenuTitle(MenuRef menu, ConstStr255Param title) {
  if (!live(menu)) return paramErr;
  menu->title = bytes(title);
  return noErr;
}

// Does nothing when a menu with the same id is already in the list, in the bar or outside it, so
// GetMenuHandle has one answer for each id inserted. A hierMenu insertion needs no redraw because
// the bar does not show it.
void InsertMenu(MenuRef menu, MenuID beforeID) {
  if (!live(menu) || GetMenuHandle(menu->id)) return;
  if (beforeID == hierMenu) {
    state().hier.push_back(menu);
    return;
  }
  auto& bar = state().bar;
  auto before = std::find_if(bar.begin(), bar.end(), [beforeID](MenuRef m) { return m->id == beforeID; });
  // 0 asks for the right end. An id that is not in the bar ends up there as well, because the
  // search then returns the end.
  bar.insert(beforeID ? before : bar.end(), menu);
  barChanged();
}

// Takes the menu out of the list but keeps the record, which can be inserted again; DisposeMenu is
// what frees it.
void DeleteMenu(MenuID menuID) { leaveList(GetMenuHandle(menuID)); }

// Looks through the menu list only, the bar before the rest. A menu that was created but not
// inserted is not found, and so a submenu must be inserted (with hierMenu, say) before an item can
// open it.
MenuRef GetMenuHandle(MenuID menuID) {
  for (const auto* list : {&state().bar, &state().hier})
    for (MenuRef m : *list)
      if (m->id == menuID) return m;
  return nullptr;
}

// Empties both parts of the list; the records stay alive and valid.
void ClearMenuBar() {
  if (!state().bar.empty()) barChanged();
  state().bar.clear();
  state().hier.clear();
}

void AppendMenu(MenuRef menu, ConstStr255Param data) { insertItems(menu, data, live(menu) ? menu->items.size() : 0); }
// Because items count from 1, "after item n" is index n of the vector, and 0 inserts in front of
// the first item.
void InsertMenuItem(MenuRef menu, ConstStr255Param data, MenuItemIndex afterItem) { insertItems(menu, data, afterItem); }

// The items behind the deleted one move down by one number, so delete from the highest number when
// removing several.
void DeleteMenuItem(MenuRef menu, MenuItemIndex item) {
  if (itemOf(menu, item)) menu->items.erase(menu->items.begin() + (item - 1));
}

UInt16 CountMenuItems(MenuRef menu) { return live(menu) ? UInt16(menu->items.size()) : 0; }

void SetMenuItemText(MenuRef menu, MenuItemIndex item, ConstStr255Param text) {
  if (MenuItemRecord* r = itemOf(menu, item)) r->text = bytes(text);
}

void GetMenuItemText(MenuRef menu, MenuItemIndex item, Str255 text) {
  const MenuItemRecord* r = itemOf(menu, item);
  SetPascal(text, r ? r->text : std::string());
}

// The character is cut to one byte, and an item number out of range is ignored without report, as
// the call returns nothing.
void SetItemCmd(MenuRef menu, MenuItemIndex item, CharParameter cmdChar) {
  setfield(menu, item, &MenuItemRecord::cmd, UInt8(cmdChar));
}
void GetItemCmd(MenuRef menu, MenuItemIndex item, CharParameter* cmdChar) {
  getfield(menu, item, &MenuItemRecord::cmd, cmdChar);
}
OSErr SetMenuItemModifiers(MenuRef menu, MenuItemIndex item, UInt8 modifiers) {
  return setfield(menu, item, &MenuItemRecord::modifiers, modifiers);
}
OSErr GetMenuItemModifiers(MenuRef menu, MenuItemIndex item, UInt8* modifiers) {
  return getfield(menu, item, &MenuItemRecord::modifiers, modifiers);
}
void SetItemMark(MenuRef menu, MenuItemIndex item, CharParameter markChar) {
  setfield(menu, item, &MenuItemRecord::mark, UInt8(markChar));
}
void GetItemMark(MenuRef menu, MenuItemIndex item, CharParameter* markChar) {
  getfield(menu, item, &MenuItemRecord::mark, markChar);
}
// A check is simply one of the mark characters, so unchecking clears whatever mark the item had.
void CheckMenuItem(MenuRef menu, MenuItemIndex item, Boolean checked) {
  SetItemMark(menu, item, checked ? CharParameter(checkMark) : CharParameter(noMark));
}
void SetItemStyle(MenuRef menu, MenuItemIndex item, Style style) { setfield(menu, item, &MenuItemRecord::style, style); }
void GetItemStyle(MenuRef menu, MenuItemIndex item, Style* style) { getfield(menu, item, &MenuItemRecord::style, style); }
OSErr SetMenuItemFontID(MenuRef menu, MenuItemIndex item, SInt16 fontID) {
  return setfield(menu, item, &MenuItemRecord::fontID, fontID);
}
OSErr GetMenuItemFontID(MenuRef menu, MenuItemIndex item, SInt16* fontID) {
  return getfield(menu, item, &MenuItemRecord::fontID, fontID);
}
void SetItemIcon(MenuRef menu, MenuItemIndex item, SInt16 iconIndex) {
  setfield(menu, item, &MenuItemRecord::icon, iconIndex);
}
void GetItemIcon(MenuRef menu, MenuItemIndex item, SInt16* iconIndex) {
  getfield(menu, item, &MenuItemRecord::icon, iconIndex);
}
OSErr SetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand commandID) {
  return setfield(menu, item, &MenuItemRecord::command, commandID);
}
OSErr GetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand* commandID) {
  return getfield(menu, item, &MenuItemRecord::command, commandID);
}

// Searches breadth first: the given menu, or the whole bar when it is not valid, and then the
// submenus in the order they are met. index counts matches from 1, and 0 is taken as 1. The
// outputs are cleared first, so a failed search leaves null and 0. Items that were given no
// command hold 0 and match a search for 0.
OSStatus GetIndMenuItemWithCommandID(MenuRef menu, MenuCommand commandID, UInt32 index, MenuRef* outMenu,
                                     MenuItemIndex* outIndex) {
  if (outMenu) *outMenu = nullptr;
  if (outIndex) *outIndex = 0;
  std::vector<MenuRef> search;
  if (live(menu)) search.push_back(menu);
  else search = state().bar;
  UInt32 seen = 0;
  // Walked by index because the list grows inside the loop, which would invalidate iterators.
  for (size_t at = 0; at < search.size() && at < 256; ++at) {
    MenuRef m = search[at];
    for (MenuItemIndex i = 1; i <= m->items.size(); ++i) {
      const MenuItemRecord& r = m->items[i - 1];
      // `seen` goes up on matching items only: with index 2 the first match makes it 1 and is
      // passed over, the second makes it 2 and is returned.
      if (r.command == commandID && ++seen >= std::max<UInt32>(index, 1)) {
        if (outMenu) *outMenu = m;
        if (outIndex) *outIndex = i;
        return noErr;
      }
      // A submenu already listed is not added again, so loops end and a menu shared by two items
      // is counted once.
      if (MenuRef sub = r.cmd == hMenuCmd ? GetMenuHandle(r.mark) : nullptr; sub && !inList(search, sub))
        search.push_back(sub);
    }
  }
  return menuItemNotFoundErr;
}

// Item 0 is the menu itself. Its flag is separate from the items' flags, so enabling the menu
// again brings back each item's own earlier state.
void EnableMenuItem(MenuRef menu, MenuItemIndex item) {
  if (item == 0 && live(menu)) menu->enabled = true;
  else if (MenuItemRecord* r = itemOf(menu, item)) r->enabled = true;
}
void DisableMenuItem(MenuRef menu, MenuItemIndex item) {
  if (item == 0 && live(menu)) menu->enabled = false;
  else if (MenuItemRecord* r = itemOf(menu, item)) r->enabled = false;
}
// For an item both flags count: an enabled item in a disabled menu reads as disabled.
Boolean IsMenuItemEnabled(MenuRef menu, MenuItemIndex item) {
  if (item == 0) return live(menu) && menu->enabled;
  const MenuItemRecord* r = itemOf(menu, item);
  return r && r->enabled && menu->enabled;
}

// Item 0 addresses the menu's own properties, kept apart from those of its items. A menu that is
// not valid gives paramErr for item 0 and menuItemNotFoundErr for other numbers.
OSStatus SetMenuItemProperty(MenuRef menu, MenuItemIndex item, OSType creator, OSType tag, UInt32 size,
                             const void* data) {
  if (item == 0) return live(menu) ? setProperty(menu->properties, creator, tag, size, data) : paramErr;
  MenuItemRecord* r = itemOf(menu, item);
  return r ? setProperty(r->properties, creator, tag, size, data) : menuItemNotFoundErr;
}

OSStatus GetMenuItemProperty(MenuRef menu, MenuItemIndex item, OSType creator, OSType tag, UInt32 bufferSize,
                             UInt32* actualSize, void* buffer) {
  if (item == 0)
    return live(menu) ? getProperty(menu->properties, creator, tag, bufferSize, actualSize, buffer) : paramErr;
  const MenuItemRecord* r = itemOf(menu, item);
  return r ? getProperty(r->properties, creator, tag, bufferSize, actualSize, buffer) : menuItemNotFoundErr;
}

QMenuBar* ToolkitMenuBar() {
  if (!state().toolkitBar) {
    // Qt allows widgets only once the QApplication exists, so the first call has to come after
    // that.
    state().toolkitBar = std::make_unique<QMenuBar>();
    state().toolkitBar->setNativeMenuBar(false);
  }
  return state().toolkitBar.get();
}

// Made on first request and made again if it has been disposed of since. It starts empty, so the
// caller's items begin at 1, and it is not in the bar until inserted.
OSStatus HMGetHelpMenu(MenuRef* outHelpMenu, MenuItemIndex* outFirstCustomItemIndex) {
  static MenuRef help = nullptr;
  if (!live(help)) {
    Str255 title;
    SetPascal(title, "Help");
    help = NewMenu(kHelpMenuID, title);
  }
  if (outHelpMenu) *outHelpMenu = help;
  if (outFirstCustomItemIndex) *outFirstCustomItemIndex = 1;
  return noErr;
}

// Builds the records directly instead of going through AppendMenu, whose parser would read special
// characters in a family name as item settings. The conversion to Mac Roman is lossy, so an item's
// text may differ from the family's real name.
OSStatus CreateStandardFontMenu(MenuRef menu, MenuItemIndex afterItem) {
  if (!live(menu)) return paramErr;
  QStringList families = QFontDatabase::families();
  families.sort(Qt::CaseInsensitive);
  families.removeDuplicates();
  std::vector<MenuItemRecord> records;
  for (const QString& family : families) {
    MenuItemRecord r;
    r.text = UTF8ToMacRomanLossy(family.toStdString());
    records.push_back(r);
  }
  menu->items.insert(menu->items.begin() + std::min<size_t>(afterItem, menu->items.size()), records.begin(), records.end());
  return noErr;
}

// The windows are not stored as items; the flag makes toolkitMenu append them at each rebuild.
// CountMenuItems therefore leaves them out, and the caller still has to insert the menu.
OSStatus CreateStandardWindowMenu(MenuID menuID, ConstStr255Param title, MenuRef* outMenu) {
  if (!outMenu) return paramErr;
  *outMenu = NewMenu(menuID, title);
  (*outMenu)->windowMenu = true;
  return noErr;
}

void DrawMenuBar() {
  // The toolkit menus are made again once, then shared by every bar; the Help menu goes last.
  QMenuBar* model = ToolkitMenuBar();
  // Only detaches the titles. Each belongs to its QMenu, which the menu record owns.
  model->clear();
  // A copy, so that moving Help to the end changes what is shown and not the order of the menu
  // list itself.
  std::vector<MenuRef> shown = state().bar;
  std::stable_partition(shown.begin(), shown.end(), [](MenuRef m) { return m->id != kHelpMenuID; });
  for (MenuRef m : shown) model->addMenu(toolkitMenu(m, 0));
  for (WindowRef w : WindowList())
    if (QMenuBar* bar = WindowMenuBar(w)) {
      // The old titles go before the new ones are added, or they would stay beside them. Every bar
      // receives the same title actions, and thus the same QMenu objects.
      bar->clear();
      for (QAction* title : model->actions()) bar->addAction(title);
      // The bar's height follows its titles (none while it was empty): the window makes room.
      ApplyWindowGeometry(w);
    }
}

// Records the id without drawing anything. MenuSelect sets it before its menu opens and leaves it
// set on return; HiliteMenu(0) clears it.
void HiliteMenu(MenuID menuID) { state().hilited = menuID; }
MenuID GetHilitedMenu() { return state().hilited; }

namespace {

// The windows that carry the bar make room for it, or give it back.
void barShown(bool shown) {
  // Repeating the current state must not lay the windows out again.
  if (state().barVisible == shown) return;
  state().barVisible = shown;
  for (WindowRef w : WindowList())
    if (w->showsMenuBar) ApplyWindowGeometry(w);
}

// The shown bar whose titles cover the global point, else the model bar.
QMenuBar* barAt(Point where) {
  // Point keeps the vertical coordinate first while QPoint takes x first, hence h before v.
  const QPoint at(where.h, where.v);
  for (WindowRef w : WindowList())
    if (QMenuBar* bar = w->visible ? WindowMenuBar(w) : nullptr; bar && bar->isVisible())
      if (bar->rect().contains(bar->mapFromGlobal(at))) return bar;
  return ToolkitMenuBar();
}

// Runs the toolkit's modal menu. Without a display nobody can choose: the menu closes without a
// choice once the input already queued (a script's synthesized events) has been handled. A
// termination signal closes it too.
QAction* runmenu(QMenu* menu, const QPoint& at, QAction* under) {
  // Both timers are locals that live exactly as long as the blocking exec below, so neither can
  // fire at the menu after the call has returned.
  QTimer nobody;
  nobody.setSingleShot(true);
  QObject::connect(&nobody, &QTimer::timeout, menu, [menu] { menu->close(); });
  if (!guiondisplay()) nobody.start(0);
  QTimer watch;
  WatchForTermination(watch, menu, [menu] { menu->close(); });
  // Runs a nested event loop until the menu closes, so other handlers may run meanwhile. The
  // result is null when it closes without a choice. With `under` given, Qt places the menu so that
  // this action lies at the point.
  return menu->exec(at, under);
}

}  // namespace

void ShowMenuBar() { barShown(true); }
void HideMenuBar() { barShown(false); }
Boolean IsMenuBarVisible() { return state().barVisible; }

SInt32 MenuSelect(Point startPt) {
  QMenuBar* bar = barAt(startPt);
  // barAt falls back on the model bar, which is not shown, so a point outside every window's bar
  // ends here with 0.
  if (!bar->isVisible()) return 0;
  QAction* title = bar->actionAt(bar->mapFromGlobal(QPoint(startPt.h, startPt.v)));
  QMenu* menu = title ? title->menu() : nullptr;
  if (!menu) return 0;
  // Finds the record by the address of its toolkit menu, which works from any window's bar because
  // they all share the same ones.
  for (MenuRef m : state().bar)
    if (m->toolkit.get() == menu) HiliteMenu(m->id);
  // The menu drops from the lower left corner of its title, converted to global coordinates as
  // exec expects.
  return chosen(runmenu(menu, bar->mapToGlobal(bar->actionGeometry(title).bottomLeft()), nullptr));
}

// The menu need not be in the menu list. It is rebuilt just before it opens, so it shows the
// record's latest state.
SInt32 PopUpMenuSelect(MenuRef menu, SInt16 top, SInt16 left, MenuItemIndex popUpItem) {
  if (!live(menu)) return 0;
  QMenu* shown = toolkitMenu(menu, 0);
  const QList<QAction*> actions = shown->actions();
  // A number out of range, 0 included, gives null, and the menu then opens with its corner at the
  // point.
  QAction* under = popUpItem >= 1 && popUpItem <= actions.size() ? actions[popUpItem - 1] : nullptr;
  return chosen(runmenu(shown, QPoint(left, top), under));
}

namespace {

// The tray shows no icon without a picture, and its menu is then out of reach: the program's
// window icon, else its icon in the desktop theme (installed with it), else the style's own.
QIcon trayicon() {
  QIcon icon = QApplication::windowIcon();
  if (icon.isNull()) icon = QIcon::fromTheme(QStringLiteral("kestravox"));
  if (icon.isNull()) icon = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
  return icon;
}

}  // namespace

// The old tray icon goes first, since it still refers to the previous dock menu. A null or invalid
// menu just removes the icon and the dock menu.
void SetApplicationDockMenu(MenuRef menu) {
  MenuState& s = state();
  s.tray.reset();
  s.dock = live(menu) ? menu : nullptr;
  if (!s.dock) return;
  QMenu* shown = toolkitMenu(s.dock, 0);
  QObject::connect(shown, &QMenu::triggered, shown, [](QAction* action) {
    // Looked up again at the time of the choice rather than captured, as the dock menu may have
    // changed since the connection was made.
    MenuRef dock = live(state().dock);
    if (dock == nullptr || !action->data().isValid()) return;
    // The item's own number, which stays distinct past the 99 that command ids can tell apart.
    HICommand command{};
    command.menu.menuRef = dock;
    // Keeps the low half of the packed result: 0x00810003 gives item 3.
    command.menu.menuItemIndex = MenuItemIndex(action->data().toInt() & 0xFFFF);
    // Reads the index set on the line before. An item that was given no command leaves 0 here, and
    // handlers can still go by the menu and item number.
    GetMenuItemCommandID(dock, command.menu.menuItemIndex, &command.commandID);
    EventRef event = NewInputEvent(kEventClassCommand, kEventCommandProcess);
    SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof command, &command);
    SendEventToHandlers(nullptr, event);
    ReleaseInputEvent(event);
  });
  // Without a tray the dock menu stays set, so ToolkitDockMenu still returns it.
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
  s.tray = std::make_unique<QSystemTrayIcon>(trayicon());
  // The tray icon does not take ownership of the menu; the record keeps it, which is why the icon
  // has to be dropped before the record is freed.
  s.tray->setContextMenu(shown);
  s.tray->show();
}

QMenu* ToolkitDockMenu() {
  MenuRef dock = live(state().dock);
  return dock ? dock->toolkit.get() : nullptr;
}

// Converts the character once, as keyIn expects, then tries the bar from left to right; the first
// match wins and 0 means none. Submenus are reached through the items that open them, so a menu in
// hier that no searched item refers to is not looked at.
SInt32 MenuKey(CharParameter ch) {
  const unsigned char key = MacRomanUpper(UInt8(ch));
  for (MenuRef m : state().bar)
    if (SInt32 found = keyIn(m, key, 0)) return found;
  return 0;
}
