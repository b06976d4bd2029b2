// The menu bar built from the current set: the application menu, line ids, items, submenus,
// lockMenus deferring the rebuild, the whole bar disabled and enabled again, and what externals
// hear of it.
#include "shell/menubuild.h"

#include "externals/xrtnblock.h"
#include "externals/xrtnevents.h"

#include "menuproject.h"
#include "platform/core/pstring.h"
#include "platform/gui/draw/fontregistry.h"
#include "values/stringlists.h"
#include "tests/support/guiapplication.h"

namespace {

std::string title(MenuRef m) {
  Str255 t;
  GetMenuTitle(m, t);
  return std::string(PascalView(t));
}
std::string items(MenuRef m) {
  std::string out;
  for (MenuItemIndex i = 1; i <= CountMenuItems(m); ++i) {
    Str255 t;
    GetMenuItemText(m, i, t);
    out += std::string(PascalView(t)) + ";";
  }
  return out;
}
const std::string kGlyph(1, char(kApplicationMenuGlyph));

class MenuBuild : public MenuProject {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    openmenus({"Edit", "Application", "Sub", "Apple"});
    mainglobals.lockmenus = 0;
  }
  void TearDown() override {
    MenuProject::TearDown();
    buildmenubar();  // the bar of the empty set: only the engine's application menu
  }
};

TEST_F(MenuBuild, EmptySetShowsTheApplicationMenuAlone) {
  buildmenubar();
  MenuRef app = GetMenuHandle(kApplicationMenuID);
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(title(app), kGlyph);
  EXPECT_EQ(items(app), "About " + BundleInfoString("CFBundleName").value_or("") + ";-;Quit;");
  MenuCommand command = 0;
  GetMenuItemCommandID(app, 1, &command);
  EXPECT_EQ(command, kAboutCommand);
  CharParameter quitkey = 0;
  GetItemCmd(app, CountMenuItems(app), &quitkey);
  EXPECT_EQ(quitkey, 'Q') << "Quit shows its command key";
  EXPECT_EQ(GetMenuHandle(1), nullptr);
}

TEST_F(MenuBuild, LinesBecomeMenusWithTheirSubmenus) {
  ASSERT_EQ(bar(1), noErr);
  ASSERT_EQ(sub(3, 1, 2), noErr);
  ASSERT_EQ(bar(2), noErr);
  reorderlines();  // Edit, Application, Sub
  buildmenubar();
  MenuRef edit = GetMenuHandle(1);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(title(edit), "Edit");
  EXPECT_EQ(items(edit), "One;Sub;Three;");
  CharParameter c = 0;
  GetItemCmd(edit, 2, &c);
  EXPECT_EQ(c, hMenuCmd);
  GetItemMark(edit, 2, &c);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(title(GetMenuHandle(3)), "Sub");

  MenuRef own = GetMenuHandle(2);  // named like the application menu: glyph and engine items first
  EXPECT_EQ(title(own), kGlyph);
  EXPECT_EQ(items(own).substr(items(own).find(';')), ";-;One;Two;Three;-;Quit;");  // Quit after its own items
  SInt16 offset = 0;
  EXPECT_EQ(GetMenuItemProperty(own, 0, kApplicationItemsProperty, 0x4F667374, 2, nullptr, &offset), noErr);
  EXPECT_EQ(offset, 2);
  EXPECT_EQ(GetMenuHandle(kApplicationMenuID), nullptr);  // in place of the engine's

  deleteline(1);
  ASSERT_EQ(bar(4), noErr);  // named Apple: the same
  buildmenubar();
  EXPECT_EQ(GetMenuHandle(kApplicationMenuID), nullptr);
  EXPECT_EQ(title(GetMenuHandle(3)), kGlyph);
}

TEST_F(MenuBuild, LockedMenusDeferTheRebuild) {
  buildmenubar();
  ASSERT_EQ(bar(1), noErr);
  mainglobals.lockmenus = 1;
  buildmenubar();
  EXPECT_EQ(GetMenuHandle(1), nullptr);
  mainglobals.lockmenus = 0;
  buildmenubar();
  EXPECT_NE(GetMenuHandle(1), nullptr);
}

TEST_F(MenuBuild, DisablingTheBarIsUndoneMenuByMenu) {
  for (SInt32 n = 1; n <= 3; ++n) ASSERT_EQ(bar(n), noErr);
  buildmenubar();
  DisableMenuItem(GetMenuHandle(1), 0);
  const std::vector<bool> enabled = DisableMenuBar();
  EXPECT_EQ(enabled, std::vector<bool>({false, true, true}));
  EXPECT_FALSE(IsMenuItemEnabled(GetMenuHandle(3), 0));
  EXPECT_FALSE(IsMenuItemEnabled(GetMenuHandle(2), 3));  // the glyph menu item by item
  ReEnableMenuBar(enabled);
  EXPECT_FALSE(IsMenuItemEnabled(GetMenuHandle(1), 0));
  EXPECT_TRUE(IsMenuItemEnabled(GetMenuHandle(3), 0));
  EXPECT_TRUE(IsMenuItemEnabled(GetMenuHandle(2), 3));
}

// An external registered for the menu codes: it hears a built bar, and one that takes the drawing
// keeps the bar hidden.
std::vector<SInt16> menuoffers;
SInt16 takenmenucode = 0;
int16_t menuhandler(uint32_t code, uintptr_t, uintptr_t, uintptr_t, kvx_xrtnblock*) {
  menuoffers.push_back(SInt16(code));
  return code == UInt32(takenmenucode) ? 1 : 0;
}

TEST_F(MenuBuild, ExternalsHearTheBuiltBarAndOneThatDrawsItKeepsItHidden) {
  initxrtns();
  kvx_xrtnblock block{};
  block.kind = 5;
  block.code = &block;
  for (const SInt16 code : {kXrtnMenusBuilt, kXrtnMenuBar})
    ASSERT_EQ(PRegisterEvent(UInt32(code), 0, 0, menuhandler, &block), 0);
  const SInt16 shown = mainglobals.menubarshown;
  for (const bool take : {false, true}) {
    SCOPED_TRACE(take ? "taken" : "not taken");
    menuoffers.clear();
    takenmenucode = take ? kXrtnMenuBar : 0;
    HideMenuBar();
    buildmenubar();
    showmenu();
    EXPECT_EQ(menuoffers, (std::vector<SInt16>{kXrtnMenusBuilt, kXrtnMenuBar}));
    EXPECT_EQ(bool(IsMenuBarVisible()), !take);
    HideMenuBar();
    drawmenubar();
    EXPECT_EQ(bool(IsMenuBarVisible()), !take);
  }
  resetxrtnevents();
  mainglobals.menubarshown = shown;
  ShowMenuBar();
}

}  // namespace

namespace {

class StandardMenus : public MenuProject {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    openmenus({"Edit", "Font", "Window", "Font"});
    mainglobals.lockmenus = 0;
    mainglobals.wysiwygfontmenu = 0;
  }
  void TearDown() override {
    MenuProject::TearDown();
    buildmenubar();
  }
};

TEST_F(StandardMenus, FontAndWindowMenusAreTheSystemsAndKeptAcrossRebuilds) {
  ASSERT_EQ(bar(2), noErr);
  ASSERT_EQ(bar(3), noErr);
  buildmenubar();
  MenuRef font = GetMenuHandle(1);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(title(font), "Font");
  EXPECT_EQ(items(font).find("One;"), std::string::npos);  // the families, not the project's items
  MenuRef window = GetMenuHandle(2);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(CountMenuItems(window), 0);  // the visible windows are its items, made when shown
  ASSERT_EQ(bar(4), noErr);  // a second Font line shares the one Font menu, with the later id
  buildmenubar();
  EXPECT_EQ(GetMenuHandle(3), font);
  EXPECT_EQ(GetMenuID(font), 3);
  EXPECT_TRUE(IsValidMenu(window));

  if (CountMenuItems(font) > 0) {
    WysiwygFontMenu(true);
    Str255 name;
    GetMenuItemText(font, 1, name);
    SInt16 family = 0, wanted = 0;
    GetMenuItemFontID(font, 1, &family);
    GetFNum(name, &wanted);
    EXPECT_EQ(family, wanted);
    EXPECT_EQ(mainglobals.wysiwygshown, 1);
    WysiwygFontMenu(false);
    GetMenuItemFontID(font, 1, &family);
    EXPECT_EQ(family, 0);
  }
}

TEST_F(StandardMenus, TheHelpLinesItemsFollowTheHelpMenusOwn) {
  ASSERT_EQ(bar(1), noErr);
  ASSERT_EQ(insertline(f_, 1, nullptr, 0, 0, kHelpLine), noErr);  // Edit again, now as help
  ASSERT_EQ(bar(2), noErr);
  buildmenubar();
  MenuRef help = GetMenuHandle(kHelpMenuID);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(items(help), "One;Two;Three;");
  EXPECT_EQ(mainglobals.helpmenuinserted, 1);
  ASSERT_EQ(sub(3, 1, 1), noErr);  // no submenus under the Help line
  buildmenubar();
  EXPECT_EQ(result(), std::string(PascalView(resultstr(65))));
  EXPECT_EQ(items(GetMenuHandle(kHelpMenuID)), "One;Two;Three;");  // the earlier copy went
}

}  // namespace
