// Menus read from 'MENU' resources, one for each resource handle while its file keeps it.
#include <vector>

#include "platform/core/memory.h"
#include "platform/core/menutemplates.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/menus.h"

namespace {

struct readmenu {
  Handle resource;
  UInt64 changes;  // the handle's change count when read: another count means another handle
  MenuRef menu;
};

std::vector<readmenu>& readmenus() {
  static std::vector<readmenu> all;
  return all;
}

// Menus whose resource went with its file are disposed of.
void forgetclosed() {
  std::erase_if(readmenus(), [](const readmenu& r) {
    if (HandleChangeCount(r.resource) == r.changes) return false;
    DisposeMenu(r.menu);
    return true;
  });
}

MenuRef menuof(const MenuTemplate& t) {
  Str255 text;
  SetPascal(text, t.title);
  MenuRef menu = NewMenu(t.id, text);
  for (const MenuItemTemplate& item : t.items) {
    static constexpr unsigned char placeholder[] = "\x01x";
    AppendMenu(menu, placeholder);
    const MenuItemIndex n = CountMenuItems(menu);
    SetPascal(text, item.text);
    SetMenuItemText(menu, n, text);
    SetItemCmd(menu, n, item.key);
    SetItemMark(menu, n, item.mark);
    SetItemStyle(menu, n, item.style);
    if (n < 32 && (t.enableflags & (1u << n)) == 0) DisableMenuItem(menu, n);
  }
  if ((t.enableflags & 1u) == 0) DisableMenuItem(menu, 0);
  return menu;
}

}  // namespace

MenuRef GetMenu(SInt16 resourceID) {
  forgetclosed();
  Handle resource = GetResource(fourcc("MENU"), resourceID);
  if (resource == nullptr) return nullptr;
  for (const readmenu& r : readmenus())
    if (r.resource == resource) return r.menu;
  MenuTemplate t;
  if (ReadMenuTemplate({*resource, size_t(GetHandleSize(resource))}, &t) != noErr) return nullptr;
  MenuRef menu = menuof(t);
  readmenus().push_back({resource, HandleChangeCount(resource), menu});
  return menu;
}
