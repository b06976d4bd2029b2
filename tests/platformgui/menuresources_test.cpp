// Menus read from 'MENU' resources: the items as the resource gives them, one menu per resource
// while its file is open, nothing for a missing or damaged resource.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/memory.h"
#include "platform/core/menutemplates.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/menus.h"
#include "tests/support/tempdir.h"

namespace {

void addmenu(SInt16 id, const std::string& bytes) {
  Handle h = nullptr;
  PtrToHand(bytes.data(), &h, Size(bytes.size()));
  static constexpr unsigned char none[] = "";
  AddResource(h, fourcc("MENU"), id, none);
}

std::string itemtext(MenuRef menu, MenuItemIndex item) {
  Str255 text;
  GetMenuItemText(menu, item, text);
  return std::string(PascalView(text));
}

TEST(MenuResources, ReadOncePerResourceAndForgottenWithItsFile) {
  TempDir dir;
  const std::string path = dir.file("menus.rsrc");
  FSCreateResFile(path);
  short file = FSOpenResFile(path, fsRdWrPerm);
  addmenu(300, PackMenuTemplate({300, 0, 0b011, "Colours", {{"Red;Bold", 0, 'R'}, {"Blue"}}}));
  addmenu(301, "\x01\x2d");
  MenuRef menu = GetMenu(300);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetMenu(300), menu);
  ASSERT_EQ(CountMenuItems(menu), 2);
  EXPECT_EQ(itemtext(menu, 1), "Red;Bold");  // literal, not read for metacharacters
  CharParameter key = 0;
  GetItemCmd(menu, 1, &key);
  EXPECT_EQ(key, 'R');
  EXPECT_TRUE(IsMenuItemEnabled(menu, 1));
  EXPECT_FALSE(IsMenuItemEnabled(menu, 2));
  EXPECT_EQ(GetMenu(301), nullptr);
  EXPECT_EQ(GetMenu(302), nullptr);
  CloseResFile(file);
  EXPECT_EQ(GetMenu(300), nullptr);
  EXPECT_FALSE(IsValidMenu(menu));
  file = FSOpenResFile(path, fsRdPerm);
  MenuRef again = GetMenu(300);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(CountMenuItems(again), 2);
  CloseResFile(file);
}

}  // namespace
