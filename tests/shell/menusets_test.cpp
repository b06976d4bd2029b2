// Menu sets: lines added and moved, Help and submenu replacement, submenu order and orphans,
// parent items renumbered, protected menus, the project's lines in every set.
#include "shell/menusets.h"

#include "menuproject.h"

namespace {

using MenuSets = MenuProject;

TEST_F(MenuSets, InsertingAgainMovesTheLine) {
  ASSERT_EQ(bar(1), noErr);
  ASSERT_EQ(bar(2), noErr);
  ASSERT_EQ(bar(1), noErr);
  EXPECT_EQ(lines(), "2b 1b ");
  ASSERT_EQ(bar(1, 0), noErr);
  EXPECT_EQ(lines(), "1b 2b ");
  const menuline& edit = currentline()[0];
  EXPECT_EQ(edit.menustoreid, ids_.menus[0]);
  EXPECT_EQ(edit.items, reinterpret_cast<menu*>(*edit.menu)->items);
  EXPECT_EQ(GetHandleSize(edit.items), Size(3 * sizeof(menuitem)));
  EXPECT_NE(bar(9), noErr);  // no such menu in the book: no line
  EXPECT_EQ(currentnumlines(), 2);
}

TEST_F(MenuSets, OneHelpLineAndOneSubmenuPerItem) {
  ASSERT_EQ(insertline(f_, 1, nullptr, 0, 0, kHelpLine), noErr);
  ASSERT_EQ(insertline(f_, 2, nullptr, 0, 0, kHelpLine), noErr);
  EXPECT_EQ(lines(), "2h ");
  EXPECT_EQ(mainglobals.helpmenuinserted, 1);
  ASSERT_EQ(bar(1), noErr);
  ASSERT_EQ(sub(3, 1, 2), noErr);
  ASSERT_EQ(sub(4, 1, 2), noErr);  // replaces 3 on item 2
  EXPECT_EQ(lines(), "2h 1b 4s2 ");
  EXPECT_EQ(sub(1, 1, 3), kMenuCyclic);
}

TEST_F(MenuSets, OrphansGoAndSubmenusStandBehind) {
  ASSERT_EQ(bar(1), noErr);
  ASSERT_EQ(sub(3, 1, 1), noErr);
  ASSERT_EQ(sub(4, 3, 2), noErr);  // a chain: 4 hangs from 3
  ASSERT_EQ(bar(2), noErr);
  reorderlines();
  EXPECT_EQ(lines(), "1b 2b 3s1 4s2 ");
  deleteline(0);
  reorderlines();
  EXPECT_EQ(lines(), "2b ");
}

TEST_F(MenuSets, ItemsInsertedAndRemovedRenumberParents) {
  ASSERT_EQ(bar(1), noErr);
  ASSERT_EQ(sub(2, 1, 1), noErr);
  ASSERT_EQ(sub(3, 1, 2), noErr);
  ASSERT_EQ(sub(4, 1, 3), noErr);
  adjusthiers(f_, 1, 1, true);  // an item inserted at 1: the others move down
  EXPECT_EQ(lines(), "1b 2s1 3s3 4s4 ");
  adjusthiers(f_, 1, 3, false);  // item 3 removed: its submenu goes, the one below moves up
  EXPECT_EQ(lines(), "1b 2s1 4s3 ");
}

TEST_F(MenuSets, ProtectedMenusStayUnlessForced) {
  ASSERT_EQ(bar(1), noErr);
  ASSERT_EQ(bar(2), noErr);
  protectprojmenus(f_, true);
  closemenus(false);
  EXPECT_EQ(currentnumlines(), 2);
  EXPECT_EQ(result(), "menu cannot be removed");
  protectprojmenus(nullptr, false);
  closemenus(false);
  EXPECT_EQ(currentnumlines(), 0);
}

TEST_F(MenuSets, AProjectsLinesLeaveEverySet) {
  ASSERT_EQ(bar(1), noErr);
  mainglobals.menuset = 16;  // editor7: the last set
  ASSERT_EQ(bar(2), noErr);
  mainglobals.menuset = 3;
  killprojmenus(f_, true);
  EXPECT_EQ(mainglobals.menuset, 3);
  EXPECT_TRUE(menuset(0).empty());
  EXPECT_TRUE(menuset(16).empty());
}

TEST_F(MenuSets, DockLineIsKnownByFileAndNumber) {
  ASSERT_EQ(bar(1), noErr);
  EXPECT_EQ(isdockmenuline(&currentline()[0]), 0);
  dockline() = currentline()[0];
  EXPECT_EQ(isdockmenuline(&currentline()[0]), 1);
  dockline() = menuline{};
}

}  // namespace
