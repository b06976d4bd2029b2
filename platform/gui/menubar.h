// The toolkit menu bar that shows the menu list's bar menus. Inside the platform layer only.
#pragma once

class QMenuBar;

// The model bar: made on first use, not native, never shown by itself.
QMenuBar* ToolkitMenuBar();
// The dock menu's toolkit menu, null when there is none.
class QMenu;
QMenu* ToolkitDockMenu();
