// Menus of the window system: menus by 16-bit id in one menu list, the menu bar, choices.
//
// A menu is a record; the toolkit menus are made from the records when shown. Items count from 1;
// item 0 of the enable calls is the menu itself. A menu result is the menu id in the high 16 bits
// and the item in the low 16 bits, 0 when nothing was chosen. Command keys are shown in the items
// and answered by MenuKey only: the toolkit never acts on them itself.
#pragma once

#include "platform/core/draw/qdtypes.h"

struct OpaqueMenuRef;
using MenuRef = OpaqueMenuRef*;
using MenuHandle = MenuRef;
using MenuID = SInt16;
using MenuItemIndex = UInt16;
using MenuCommand = UInt32;
using CharParameter = SInt16;

enum : UInt8 {
  kMenuNoModifiers = 0,
  kMenuShiftModifier = 1,
  kMenuOptionModifier = 2,
  kMenuControlModifier = 4,
  kMenuNoCommandModifier = 8,
};
enum : CharParameter { noMark = 0, checkMark = 0x12, hMenuCmd = 0x1B };
enum : MenuID { hierMenu = -1 };  // InsertMenu's beforeID for a menu of the list, not of the bar
constexpr unsigned char kApplicationMenuGlyph = 0x14;  // a title of this one character: the application menu
enum : OSStatus { menuPropertyNotFoundErr = -5603, menuItemNotFoundErr = -5620, menuNotFoundErr = -5621 };

MenuRef NewMenu(MenuID menuID, ConstStr255Param title);
void DisposeMenu(MenuRef menu);  // leaves the menu list first
Boolean IsValidMenu(MenuRef menu);
MenuID GetMenuID(MenuRef menu);
void SetMenuID(MenuRef menu, MenuID menuID);
StringPtr GetMenuTitle(MenuRef menu, Str255 title);
OSStatus SetMenuTitle(MenuRef menu, ConstStr255Param title);

// The menu list: beforeID 0 appends to the bar, hierMenu puts it among the submenus; a menu whose
// id is in the list already stays where it is.
void InsertMenu(MenuRef menu, MenuID beforeID);
void DeleteMenu(MenuID menuID);
MenuRef GetMenuHandle(MenuID menuID);  // a menu of the list, or null
void ClearMenuBar();                   // the bar menus and the submenus leave the list

// Items: AppendMenu and InsertMenuItem read the metacharacters; SetMenuItemText is literal.
void AppendMenu(MenuRef menu, ConstStr255Param data);
void InsertMenuItem(MenuRef menu, ConstStr255Param data, MenuItemIndex afterItem);
void DeleteMenuItem(MenuRef menu, MenuItemIndex item);
UInt16 CountMenuItems(MenuRef menu);
void SetMenuItemText(MenuRef menu, MenuItemIndex item, ConstStr255Param text);
void GetMenuItemText(MenuRef menu, MenuItemIndex item, Str255 text);
// The command character; hMenuCmd makes the item's mark the id of its submenu.
void SetItemCmd(MenuRef menu, MenuItemIndex item, CharParameter cmdChar);
void GetItemCmd(MenuRef menu, MenuItemIndex item, CharParameter* cmdChar);
OSErr SetMenuItemModifiers(MenuRef menu, MenuItemIndex item, UInt8 modifiers);
OSErr GetMenuItemModifiers(MenuRef menu, MenuItemIndex item, UInt8* modifiers);
void SetItemMark(MenuRef menu, MenuItemIndex item, CharParameter markChar);
void GetItemMark(MenuRef menu, MenuItemIndex item, CharParameter* markChar);
void CheckMenuItem(MenuRef menu, MenuItemIndex item, Boolean checked);
void SetItemStyle(MenuRef menu, MenuItemIndex item, Style style);
void GetItemStyle(MenuRef menu, MenuItemIndex item, Style* style);
OSErr SetMenuItemFontID(MenuRef menu, MenuItemIndex item, SInt16 fontID);
OSErr GetMenuItemFontID(MenuRef menu, MenuItemIndex item, SInt16* fontID);
void SetItemIcon(MenuRef menu, MenuItemIndex item, SInt16 iconIndex);
void GetItemIcon(MenuRef menu, MenuItemIndex item, SInt16* iconIndex);
OSErr SetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand commandID);
OSErr GetMenuItemCommandID(MenuRef menu, MenuItemIndex item, MenuCommand* commandID);
// The first item of the menu (or of its submenus) with that command id; 0 and null when none.
OSStatus GetIndMenuItemWithCommandID(MenuRef menu, MenuCommand commandID, UInt32 index, MenuRef* outMenu,
                                     MenuItemIndex* outIndex);
void EnableMenuItem(MenuRef menu, MenuItemIndex item);
void DisableMenuItem(MenuRef menu, MenuItemIndex item);
Boolean IsMenuItemEnabled(MenuRef menu, MenuItemIndex item);

// Menu properties, as window properties.
OSStatus SetMenuItemProperty(MenuRef menu, MenuItemIndex item, OSType creator, OSType tag, UInt32 size,
                             const void* data);
OSStatus GetMenuItemProperty(MenuRef menu, MenuItemIndex item, OSType creator, OSType tag, UInt32 bufferSize,
                             UInt32* actualSize, void* buffer);

// The standard menus. The Help menu is made on first use, titled "Help", and shows last in the
// bar; its items from the first custom item on are the application's.
enum : MenuID { kHelpMenuID = -16490 };
OSStatus HMGetHelpMenu(MenuRef* outHelpMenu, MenuItemIndex* outFirstCustomItemIndex);
// Appends the installed font families (Mac Roman names, sorted) after item afterItem.
OSStatus CreateStandardFontMenu(MenuRef menu, MenuItemIndex afterItem);
// A menu that shows, after its own items, one item per visible document window by title;
// choosing one of those selects its window (the choice is still answered).
OSStatus CreateStandardWindowMenu(MenuID menuID, ConstStr255Param title, MenuRef* outMenu);

// The bar.
void DrawMenuBar();  // the toolkit bar shows the bar menus of the list now
void HiliteMenu(MenuID menuID);  // 0 removes the highlighting
MenuID GetHilitedMenu();
void ShowMenuBar();
void HideMenuBar();
Boolean IsMenuBarVisible();

// Choices, each over the toolkit's modal menu: MenuSelect tracks the bar menu whose title is at
// the global point, PopUpMenuSelect pops a menu up with popUpItem at (left, top). Without a
// display, once the input already queued is handled, and on a termination signal the menu closes
// without a choice (0).
SInt32 MenuSelect(Point startPt);
SInt32 PopUpMenuSelect(MenuRef menu, SInt16 top, SInt16 left, MenuItemIndex popUpItem);
// The application's dock menu, shown from an icon in the desktop's tray where there is one; a
// choice goes to the application's handlers as a process command ('cmds' 1, eventhandlers.h)
// with the item's command id, the menu and the item, which each toolkit item carries. Null
// removes it.
void SetApplicationDockMenu(MenuRef menu);
// The enabled item of the bar menus (and their submenus) whose command key is ch, ignoring case.
SInt32 MenuKey(CharParameter ch);
