// Menus: item text with metacharacters, the menu list by id, the toolkit bar, keys and choices.
#include "platform/gui/menus.h"

#include "platform/core/pstring.h"
#include "platform/gui/menubar.h"
#include "platform/core/draw/region.h"
#include "platform/gui/menutext.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windows.h"
#include "platform/gui/windowwidget.h"
#include "menuchoosing.h"
#include "windowsupport.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MenuItemText, MetacharactersTable) {
  struct Case {
    const char* data;
    std::vector<MenuItemText> items;
  };
  const Case cases[] = {
      {"Copy", {{"Copy"}}},
      {"Copy/C;Paste/V", {{"Copy", 0, 0, 'C'}, {"Paste", 0, 0, 'V'}}},
      {"Open\rClose", {{"Open"}, {"Close"}}},
      {"(-", {{"-", 0, 0, 0, normal, false}}},
      {"Bold<B<I!\x12^1", {{"Bold", 1, 0x12, 0, bold | italic}}},
      {"a;;b", {{"a"}, {""}, {"b"}}},
      {"", {{""}}},
      {"x/", {{"x"}}},                // a metacharacter at the end takes nothing
      {"(Dim/;", {{"Dim", 0, 0, 0, normal, false}, {""}}},  // ';' ends the item before '/' sees it
  };
  for (const Case& c : cases) {
    const std::vector<MenuItemText> got = ParseMenuItemText(c.data);
    ASSERT_EQ(got.size(), c.items.size()) << c.data;
    for (size_t i = 0; i < got.size(); ++i) {
      const MenuItemText &g = got[i], &w = c.items[i];
      EXPECT_EQ(g.text, w.text) << c.data;
      EXPECT_EQ(std::vector<int>({g.icon, g.mark, g.cmd, g.style, g.enabled}),
                std::vector<int>({w.icon, w.mark, w.cmd, w.style, w.enabled}))
          << c.data << " item " << i;
    }
  }
}

Str255 text255;
ConstStr255Param p(const char* s) {
  SetPascal(text255, s);
  return text255;
}
std::string itemText(MenuRef m, MenuItemIndex i) {
  Str255 t;
  GetMenuItemText(m, i, t);
  return std::string(PascalView(t));
}

// Each test starts and ends with an empty menu list.
class Menus : public ::testing::Test {
 protected:
  void SetUp() override { EnsureWindowApplication(); }
  void TearDown() override {
    ClearMenuBar();
    for (MenuRef m : made_) DisposeMenu(m);
  }
  MenuRef make(MenuID id, const char* title, const char* items, MenuID before = 0) {
    MenuRef m = NewMenu(id, p(title));
    if (*items) AppendMenu(m, p(items));
    InsertMenu(m, before);
    made_.push_back(m);
    return m;
  }

 private:
  std::vector<MenuRef> made_;
};

TEST_F(Menus, ListByIdBarOrderAndSubmenus) {
  MenuRef edit = make(2, "Edit", "Copy;Paste");
  MenuRef file = make(1, "File", "Open", 2);  // before Edit
  MenuRef sub = make(3, "Sub", "Deep", hierMenu);
  EXPECT_EQ(GetMenuHandle(2), edit);
  EXPECT_EQ(GetMenuHandle(3), sub);
  EXPECT_EQ(GetMenuHandle(9), nullptr);
  DrawMenuBar();
  QMenuBar* bar = ToolkitMenuBar();
  ASSERT_EQ(bar->actions().size(), 2);  // the submenu is not in the bar
  EXPECT_EQ(bar->actions()[0]->text(), "File");
  EXPECT_EQ(bar->actions()[1]->text(), "Edit");

  MenuRef again = NewMenu(2, p("Other"));  // an id already in the list keeps its menu
  InsertMenu(again, 0);
  EXPECT_EQ(GetMenuHandle(2), edit);
  DisposeMenu(again);
  EXPECT_FALSE(IsValidMenu(again));

  DeleteMenu(1);
  EXPECT_EQ(GetMenuHandle(1), nullptr);
  EXPECT_TRUE(IsValidMenu(file));  // out of the list, not disposed
  DisposeMenu(edit);
  EXPECT_EQ(GetMenuHandle(2), nullptr);
  ClearMenuBar();
  EXPECT_EQ(GetMenuHandle(3), nullptr);
}

TEST_F(Menus, ItemsLiteralTextMarksKeysAndEnable) {
  MenuRef m = make(1, "Edit", "Copy/C;(Paste;-");
  ASSERT_EQ(CountMenuItems(m), 3);
  EXPECT_FALSE(IsMenuItemEnabled(m, 2));
  SetMenuItemText(m, 1, p("Cut (all);/x"));  // set literally
  EXPECT_EQ(itemText(m, 1), "Cut (all);/x");
  InsertMenuItem(m, p("First"), 0);
  EXPECT_EQ(itemText(m, 1), "First");
  EXPECT_EQ(CountMenuItems(m), 4);
  DeleteMenuItem(m, 1);
  DeleteMenuItem(m, 9);  // no such item
  EXPECT_EQ(CountMenuItems(m), 3);

  CharParameter c = 0;
  GetItemCmd(m, 1, &c);
  EXPECT_EQ(c, 'C');
  CheckMenuItem(m, 1, true);
  GetItemMark(m, 1, &c);
  EXPECT_EQ(c, checkMark);
  UInt8 modifiers = 0;
  EXPECT_EQ(SetMenuItemModifiers(m, 1, kMenuShiftModifier | kMenuOptionModifier), noErr);
  EXPECT_EQ(GetMenuItemModifiers(m, 1, &modifiers), noErr);
  EXPECT_EQ(modifiers, kMenuShiftModifier | kMenuOptionModifier);
  EXPECT_EQ(SetMenuItemModifiers(m, 7, 0), menuItemNotFoundErr);

  DisableMenuItem(m, 0);  // the menu: every item answers disabled, each keeps its own state
  EXPECT_FALSE(IsMenuItemEnabled(m, 0));
  EXPECT_FALSE(IsMenuItemEnabled(m, 1));
  EnableMenuItem(m, 0);
  EXPECT_TRUE(IsMenuItemEnabled(m, 1));
  EXPECT_FALSE(IsMenuItemEnabled(m, 2));

  SetItemStyle(m, 1, bold | underline);
  DrawMenuBar();
  QMenu* shown = ToolkitMenuBar()->actions()[0]->menu();
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->actions().size(), 3);
  QAction* cut = shown->actions()[0];
  EXPECT_EQ(cut->text(), "Cut (all);/x\tCtrl+Alt+Shift+C");  // the key is shown as typed …
  EXPECT_TRUE(cut->shortcut().isEmpty());                      // … and never acted on by the toolkit
  EXPECT_TRUE(cut->isChecked());
  EXPECT_TRUE(cut->font().bold() && cut->font().underline() && !cut->font().italic());
  EXPECT_FALSE(shown->actions()[1]->isEnabled());
  EXPECT_TRUE(shown->actions()[2]->isSeparator());

  SetMenuTitle(m, p("R&D"));
  DrawMenuBar();
  EXPECT_EQ(ToolkitMenuBar()->actions()[0]->text(), "R&&D");  // not a mnemonic
}

TEST_F(Menus, SubmenuHangsFromItsItem) {
  MenuRef edit = make(1, "Edit", "More;Clear");
  make(5, "Sub", "Deep", hierMenu);
  SetItemCmd(edit, 1, hMenuCmd);
  SetItemMark(edit, 1, 5);
  DrawMenuBar();
  QAction* more = ToolkitMenuBar()->actions()[0]->menu()->actions()[0];
  ASSERT_NE(more->menu(), nullptr);
  EXPECT_EQ(more->menu()->actions()[0]->text(), "Deep");
  EXPECT_FALSE(more->isCheckable());  // the mark is the submenu id, not a check

  SetItemMark(edit, 1, 1);  // a menu under itself shows no submenu
  DrawMenuBar();
  EXPECT_EQ(ToolkitMenuBar()->actions()[0]->menu()->actions()[0]->menu(), nullptr);
}

TEST_F(Menus, CommandIdsAndProperties) {
  MenuRef app = make(1, "App", "About;-;Prefs");
  MenuRef sub = make(2, "Sub", "Hidden", hierMenu);
  SetMenuItemCommandID(app, 1, fourcc("abou"));
  SetMenuItemCommandID(sub, 1, fourcc("pref"));
  SetItemCmd(app, 3, hMenuCmd);
  SetItemMark(app, 3, 2);
  MenuRef found = nullptr;
  MenuItemIndex index = 0;
  EXPECT_EQ(GetIndMenuItemWithCommandID(nullptr, fourcc("pref"), 1, &found, &index), noErr);  // through the submenu
  EXPECT_EQ(found, sub);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(GetIndMenuItemWithCommandID(app, fourcc("abou"), 1, &found, &index), noErr);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(GetIndMenuItemWithCommandID(app, fourcc("quit"), 1, &found, &index), menuItemNotFoundErr);
  EXPECT_EQ(found, nullptr);

  const SInt16 offset = 2;
  SInt16 read = 0;
  UInt32 size = 0;
  EXPECT_EQ(GetMenuItemProperty(app, 0, fourcc("JOVR"), fourcc("Ofst"), 2, &size, &read), menuPropertyNotFoundErr);
  EXPECT_EQ(SetMenuItemProperty(app, 0, fourcc("JOVR"), fourcc("Ofst"), 2, &offset), noErr);
  EXPECT_EQ(GetMenuItemProperty(app, 0, fourcc("JOVR"), fourcc("Ofst"), 2, &size, &read), noErr);
  EXPECT_EQ(read, 2);
  EXPECT_EQ(size, 2u);
}

TEST_F(Menus, MenuKeyMatchesEnabledItemsIgnoringCase) {
  MenuRef edit = make(3, "Edit", "Copy/C;Paste/V;(Clear/K;More");
  MenuRef sub = make(7, "Sub", "Deep/D", hierMenu);
  SetItemCmd(edit, 4, hMenuCmd);
  SetItemMark(edit, 4, 7);
  struct Case {
    CharParameter key;
    SInt32 result;
  };
  const Case cases[] = {{'c', 3 << 16 | 1}, {'V', 3 << 16 | 2}, {'k', 0}, {'d', 7 << 16 | 1}, {'x', 0}};
  for (const Case& c : cases) EXPECT_EQ(MenuKey(c.key), c.result) << char(c.key);
  DisableMenuItem(edit, 0);
  EXPECT_EQ(MenuKey('c'), 0);
  (void)sub;
}

TEST_F(Menus, PopUpChoosesTheItemPlacedUnderThePoint) {
  MenuRef edit = make(4, "Edit", "Copy;Paste;Clear", hierMenu);
  QString under;
  whenMenuOpens(2, QPoint(105, 200), &under);
  EXPECT_EQ(PopUpMenuSelect(edit, 200, 100, 2), 4 << 16 | 2);
  EXPECT_EQ(under, "Paste");
  whenMenuOpens(0);
  EXPECT_EQ(PopUpMenuSelect(edit, 200, 100, 1), 0);
}

TEST_F(Menus, MenuSelectTracksTheTitleAtThePoint) {
  make(1, "File", "Open");
  make(2, "Edit", "Copy;Paste");
  DrawMenuBar();
  QMenuBar* bar = ToolkitMenuBar();
  EXPECT_EQ(MenuSelect(Point{5, 5}), 0);  // not shown anywhere
  QWidget host;  // a window carrying the bar, gone with the test
  bar->setParent(&host);
  host.setGeometry(0, 0, 400, 100);
  host.show();
  bar->show();
  const QPoint title = bar->mapToGlobal(bar->actionGeometry(bar->actions()[1]).center());
  whenMenuOpens(2);
  EXPECT_EQ(MenuSelect(Point{SInt16(title.y()), SInt16(title.x())}), 2 << 16 | 2);
  EXPECT_EQ(GetHilitedMenu(), 2);
  bar->hide();
  bar->setParent(nullptr);
  HiliteMenu(0);
}

}  // namespace

namespace {

// The bar a document window carries is frame: the content stays put, a title is part 1, and a
// choice tracks the menu under that title.
TEST_F(Menus, DocumentWindowsCarryTheBarAboveTheirContent) {
  make(1, "File", "Open");
  make(2, "Edit", "Copy;Paste");
  DrawMenuBar();
  const Rect content{120, 100, 220, 400};
  TestWindow w(content, false);
  TestWindow floating(Rect{300, 100, 350, 200}, false, kFloatingWindowClass);
  SetWindowShowsMenuBar(w, true);
  SetWindowShowsMenuBar(floating, true);
  ShowWindow(w);
  ShowWindow(floating);
  EXPECT_EQ(WindowMenuBar(floating), nullptr);  // document windows only
  QMenuBar* bar = WindowMenuBar(w);
  ASSERT_NE(bar, nullptr);
  const int height = WindowMenuBarHeight(w);
  EXPECT_GT(height, 0);
  EXPECT_TRUE(bar->isVisible());
  ASSERT_EQ(bar->actions().size(), 2);
  Rect bounds{};
  GetWindowBounds(w, kWindowContentRgn, &bounds);
  EXPECT_TRUE(EqualRect(&bounds, &content));
  GetWindowBounds(w, kWindowStructureRgn, &bounds);
  EXPECT_LE(bounds.top, content.top - height);

  const QPoint title = bar->mapToGlobal(bar->actionGeometry(bar->actions()[1]).center());
  const Point where{SInt16(title.y()), SInt16(title.x())};
  EXPECT_LT(where.v, content.top);
  WindowRef found = nullptr;
  EXPECT_EQ(FindWindow(where, &found), inMenuBar);
  EXPECT_EQ(FindWindow(Point{SInt16(content.top + 1), SInt16(content.left + 1)}, &found), inContent);
  whenMenuOpens(2);
  EXPECT_EQ(MenuSelect(where), 2 << 16 | 2);
  HiliteMenu(0);

  HideMenuBar();
  EXPECT_EQ(WindowMenuBarHeight(w), 0);
  EXPECT_NE(FindWindow(where, &found), inMenuBar);
  GetWindowBounds(w, kWindowContentRgn, &bounds);
  EXPECT_TRUE(EqualRect(&bounds, &content));
  ShowMenuBar();
}

// A window open before the bar has any menu (the engine opens its first window before the main
// loop first builds the bar): the bar shows the titles once they come, and the window makes room.
TEST_F(Menus, AWindowShownBeforeTheBarIsFilledShowsItsTitles) {
  DrawMenuBar();
  const Rect content{120, 100, 220, 400};
  TestWindow w(content, false);
  SetWindowShowsMenuBar(w, true);
  ShowWindow(w);
  make(1, "File", "Open");
  DrawMenuBar();
  QMenuBar* bar = WindowMenuBar(w);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 1);
  EXPECT_TRUE(bar->isVisible());
  const int height = WindowMenuBarHeight(w);
  EXPECT_GT(height, 0);
  EXPECT_EQ(bar->height(), height);
  EXPECT_TRUE(bar->rect().contains(bar->actionGeometry(bar->actions()[0])));
  Rect bounds{};
  GetWindowBounds(w, kWindowContentRgn, &bounds);
  EXPECT_TRUE(EqualRect(&bounds, &content));
  GetWindowBounds(w, kWindowStructureRgn, &bounds);
  EXPECT_LE(bounds.top, content.top - height);
}

// A rebuild that is not drawn (a resume rebuilds the bar and leaves the drawing to the system):
// the menus that went take their titles with them, and the bars show the new list once the
// rebuild is over.
TEST_F(Menus, BarsFollowARebuildThatIsNotDrawn) {
  TestWindow w(Rect{120, 100, 220, 400}, false);
  SetWindowShowsMenuBar(w, true);
  ShowWindow(w);
  MenuRef file = NewMenu(1, p("File"));
  InsertMenu(file, 0);
  DrawMenuBar();
  QMenuBar* bar = WindowMenuBar(w);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 1);

  DisposeMenu(file);
  ClearMenuBar();
  make(1, "Edit", "Copy");
  make(2, "Go", "Next");
  QCoreApplication::processEvents();
  ASSERT_EQ(bar->actions().size(), 2);
  EXPECT_EQ(bar->actions()[0]->text(), "Edit");
  EXPECT_EQ(bar->actions()[1]->text(), "Go");
}

}  // namespace
