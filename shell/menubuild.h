// The system menu bar built again from the current menu set: line i becomes menu id i + 1, with
// the engine's application menu (id 10000) in front unless a project supplies one.
#pragma once

#include "platform/gui/menus.h"
#include "shell/menusets.h"

#include <vector>

constexpr MenuID kApplicationMenuID = 10000;
constexpr MenuCommand kAboutCommand = 0x61626F75;    // 'abou'
constexpr MenuCommand kQuitCommand = 0x71756974;     // 'quit': the last item of the application menu
constexpr UInt32 kApplicationItemsProperty = 0x4A4F5652;  // 'JOVR', tag 'Ofst': engine items in front

void buildmenubar();
MenuRef loadmenu(const menuline& line, MenuID id);
void drawmenuitem(MenuRef menu, const menuline& line);
void drawmenubar();
// Copies the Help line's items into the system Help menu (from its first custom item on); the
// Help menu, or null when there is none (string 64 in `the result`).
MenuRef InsertHelpMenu(MenuRef menu);
// Each Font menu item drawn in its own font, or all in the system font.
void WysiwygFontMenu(bool on);
void showmenu();
void hidemenu();
// Whether each menu id 1 .. line count was enabled, for ReEnableMenuBar.
std::vector<bool> DisableMenuBar();
void ReEnableMenuBar(const std::vector<bool>& enabled);
// The toolkit keeps no command-key cache to flush.
inline void FlushBuggyOSXMenuKeyCache(MenuRef) {}
