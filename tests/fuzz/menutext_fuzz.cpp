// Fuzz entry of the menu item text reader: any bytes as append data, read alone and appended to a
// menu; one item per separator plus one, texts free of separators and no longer than the input.
#include <algorithm>
#include <string_view>

#include "platform/core/pstring.h"
#include "platform/gui/menus.h"
#include "platform/gui/menutext.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

int fuzzmenutext(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = textof({data, size});
  const std::vector<MenuItemText> items = ParseMenuItemText(text);
  const size_t separators = std::count(text.begin(), text.end(), ';') + std::count(text.begin(), text.end(), '\r');
  fuzzcheck(items.size() == separators + 1);
  size_t kept = 0;
  for (const MenuItemText& item : items) {
    fuzzcheck(item.text.find_first_of(";\r") == std::string::npos);
    kept += item.text.size();
  }
  fuzzcheck(kept + separators <= size);

  Str255 data255;
  SetPascal(data255, text);
  MenuRef menu = NewMenu(1, data255);
  AppendMenu(menu, data255);
  fuzzcheck(CountMenuItems(menu) == ParseMenuItemText(PascalView(data255)).size());
  DisposeMenu(menu);
  fuzzcheck(!IsValidMenu(menu));
  return 0;
}
