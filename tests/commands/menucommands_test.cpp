// The menu commands over a real project's menus, with doubles for the message sends and the
// front window: insert and remove, protect, doMenu, popUp, enable and disable, the dock menu.
#include "commands/menucommands.h"

#include "commands/syscom.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/menubar.h"
#include "platform/gui/menus.h"
#include "properties/globalproperties.h"
#include "properties/windowrestriction.h"
#include "script/errorroutes.h"
#include "script/hier.h"
#include "script/messagesend.h"
#include "script/scripterrors.h"
#include "shell/dockmenu.h"
#include "shell/menubuild.h"
#include "shell/windowfrontroutes.h"
#include "shell/windowmanagement.h"
#include "tests/shell/menuproject.h"
#include "shell/menuchoice.h"
#include "shell/menuhookinstall.h"
#include "tests/support/scripttesting.h"
#include "values/stringlists.h"

// Toolkit headers last: their `slots` keyword would rename a store field.
#include "tests/platformgui/menuchoosing.h"
#include "tests/platformgui/windowsupport.h"

#include <QMenu>

#include <string>
#include <vector>

namespace {

// Runs menu statements through syscom on a project with four menus, then checks the menu lines,
// the bar and the messages sent. The three send doubles append what they receive to sends, and
// itemsend can also write handlerresult into the result. SetUp builds and opens the project,
// resets the menu set and empties both records, so each test starts with no inserted menu. The
// dock tests call setdockmenu directly and trigger the toolkit menu's actions, whose choices end
// in the same item send.
std::vector<std::string> sends;
// What the double of an item send puts into `the result`, as a handler would.
std::string handlerresult;

// item is an index from 0 into the records, while statements count items from 1. The text's length
// is the handle's size.
std::string itemname(const menuline* menu, short item) {
  const menuitem& i = recordsof<menuitem>(menu->items)[item];
  return std::string(*i.text, size_t(GetHandleSize(i.text)));
}

}  // namespace

// The three sends stand outside the unnamed namespace to have external linkage, so that calls from
// other translation units reach them.
short cardsend(ConstStr255Param message, short, WindowRef) {
  sends.push_back("card " + std::string(PascalView(message)));
  return 0;
}
short menusend(const menuline*, ConstStr255Param message, WindowRef) {
  sends.push_back("menu " + std::string(PascalView(message)));
  return 0;
}
short itemsend(const menuline* menu, short item, ConstStr255Param message, WindowRef) {
  sends.push_back(itemname(menu, item) + " " + std::string(PascalView(message)));
  // PtrToXHand refills the existing handle, so mainglobals.resulttext stays the same handle. An
  // empty handlerresult leaves the result alone.
  if (!handlerresult.empty()) PtrToXHand(handlerresult.data(), mainglobals.resulttext, Size(handlerresult.size()));
  return 0;
}
namespace {

class MenuCommands : public MenuProject {
 protected:
  Handle vars = nullptr;
  void SetUp() override {
    EnsureWindowApplication();  // simulated keys: the application ends before their devices
    windowfronthooks.topwindow = topwindow;
    installmenuhooks();
    ASSERT_EQ(resetevaluatorstate(), 0);
    vars = NewHandle(0);
    fixtureproject p;
    // The order of these calls fixes the ids that lines() shows: Edit is 1, Tools 2, Sub 3. The
    // letter after an id is b for a menu in the bar, h for one inserted as help and s for a
    // submenu, which is followed by the number of its item.
    addmenu(p, "Edit", {"Copy", "Paste", "Clear"});
    addmenu(p, "Tools", {"Plain"});
    addmenu(p, "Sub", {"Deep"});
    std::vector<std::string> many;
    // 105 items, because the dock test needs a menu with more than 99.
    for (int i = 1; i <= 105; ++i) many.push_back("i" + std::to_string(i));
    addmenu(p, "Many", many);
    openproject(p);
    Handle project = nullptr;
    ASSERT_EQ(getvir(f_, storeproject, &project), noErr);
    initmenusets();
    mainglobals.menuset = 0;
    mainglobals.lockmenus = 0;
    mainglobals.current.project = f_;
    // The handle is made once and reused by later tests, so it has to be emptied each time.
    if (mainglobals.resulttext == nullptr) mainglobals.resulttext = NewHandle(0);
    SetHandleSize(mainglobals.resulttext, 0);
    setwindowrestricted(0);
    sends.clear();
    handlerresult.clear();
  }
  void TearDown() override {
    removedockmenu();
    windowfronthooks.topwindow = nullptr;
    mainglobals.current.project = nullptr;
    DisposeHandle(vars);
    MenuProject::TearDown();
    // Comes last, so that the bar is rebuilt with the current project already null.
    buildmenubar();
  }
  short run(std::string_view words) {
    // context points into this object's characters and tokens, so it must live until syscom
    // returns.
    tokenizedscript s(words);
    hier context{};
    context.textptr = const_cast<char*>(s.chars());
    context.tokenptr = s.token(0);
    return syscom(&context, s.token(0), s.chars(), vars);
  }
  // The bar's titles after the application menu, and each bar menu's items.
  static std::string shownbar() {
    std::string out;
    // Ends at the first id without a menu, so a gap in the ids would hide the menus after it.
    for (MenuID id = 1; MenuRef m = GetMenuHandle(id); ++id) {
      Str255 title;
      GetMenuTitle(m, title);
      out += std::string(PascalView(title)) + ":";
      for (MenuItemIndex n = 1; n <= CountMenuItems(m); ++n) {
        Str255 text;
        GetMenuItemText(m, n, text);
        CharParameter cmd = 0;
        GetItemCmd(m, n, &cmd);
        // An item whose command character is hMenuCmd has a submenu and is marked with >.
        out += std::string(n > 1 ? "," : "") + std::string(PascalView(text)) + (cmd == hMenuCmd ? ">" : "");
      }
      out += " ";
    }
    return out;
  }
};

// A hidden menu bar comes back before the script-error alert shows.
TEST_F(MenuCommands, TheScriptErrorAlertComesWithTheMenuBar) {
  static bool shownatalert = false;
  // The initializer of a static runs only once, so a repeated run needs this assignment. The
  // variable is static because the hook's lambda captures nothing.
  shownatalert = false;
  errorhooks.alert = [](ConstStr255Param, ConstStr255Param, short, bool, short, ConstStr255Param, ConstStr255Param,
                        ConstStr255Param, long) {
    shownatalert = IsMenuBarVisible();
    return short(1);
  };
  // Starts from a shown bar, whatever state an earlier test left.
  showmenu();
  hidemenu();
  ASSERT_FALSE(IsMenuBarVisible());
  showerrordialog(5);
  errorhooks.alert = nullptr;
  showmenu();
  EXPECT_TRUE(shownatalert);
}

TEST_F(MenuCommands, InsertTwiceKeepsOneLine) {
  EXPECT_EQ(run("insert menu \"Edit\""), 0);
  EXPECT_EQ(run("insert the menu \"Edit\""), 0);
  EXPECT_EQ(currentnumlines(), 1);
  EXPECT_EQ(run("insert menu \"Sub\" before menu \"Edit\""), 0);
  EXPECT_EQ(run("insert menu \"Tools\" after menu \"Sub\""), 0);
  EXPECT_EQ(shownbar(), "Sub:Deep Tools:Plain Edit:Copy,Paste,Clear ");
  // Sub is already in the bar, so its line changes kind and moves to the end; the count stays at
  // three.
  EXPECT_EQ(run("insert menu \"Sub\" as help"), 0);
  EXPECT_EQ(lines(), "2b 1b 3h ");
}

// The text matches without regard to case. The single entry in sends shows that the two refused
// statements sent nothing.
TEST_F(MenuCommands, DoMenuSendsToTheItemWithTheText) {
  ASSERT_EQ(run("insert menu \"Edit\""), 0);
  EXPECT_EQ(run("doMenu \"paste\""), 0);
  EXPECT_EQ(run("doMenu \"none\""), kNoItemWithText);
  EXPECT_EQ(run("doMenu \"paste\" now"), 19);
  EXPECT_EQ(sends, std::vector<std::string>{"Paste itemSelect"});
}

TEST_F(MenuCommands, ProtectedMenusStayWhenAllAreRemoved) {
  ASSERT_EQ(run("insert menu \"Edit\""), 0);
  EXPECT_EQ(run("protect inserted menus"), 0);
  EXPECT_EQ(run("remove all menus"), 0);
  EXPECT_EQ(currentnumlines(), 1);
  // Removing protected menus is no error: the statement returns 0 and the reason goes into the
  // result.
  EXPECT_EQ(result(), std::string(PascalView(resultstr(kMenuCannotBeRemoved))));
  EXPECT_EQ(run("remove menu \"Edit\""), 0);
  EXPECT_EQ(currentnumlines(), 1);
  EXPECT_EQ(run("unprotect the inserted menus"), 0);
  EXPECT_EQ(run("remove all menus"), 0);
  EXPECT_EQ(currentnumlines(), 0);
  EXPECT_EQ(run("protect menus"), 2);
  setwindowrestricted(1);
  EXPECT_EQ(run("protect inserted menus"), 175);
  EXPECT_EQ(run("insert menu \"Edit\""), 175);
}

TEST_F(MenuCommands, SubmenusHangFromItemsAndGoWithThem) {
  ASSERT_EQ(run("insert menu \"Edit\""), 0);
  EXPECT_EQ(run("insert menu \"Sub\" into item 2 of menu \"Edit\""), 0);
  // The item that was Paste now shows the submenu's title, and the submenu itself is listed after
  // the bar's menu.
  EXPECT_EQ(shownbar(), "Edit:Copy,Sub>,Clear Sub:Deep ");
  EXPECT_EQ(run("insert menu \"Tools\" before item 1 of menu \"Edit\""), 114);
  EXPECT_EQ(run("insert menu \"Sub\" after menu \"Tools\""), kNoSuchMenuItem);  // Font is not in the bar
  // With a whole menu as the target, into puts Tools in the bar ahead of Edit.
  EXPECT_EQ(run("insert menu \"Tools\" into menu \"Edit\""), 0);
  EXPECT_EQ(lines(), "2b 1b 3s2 ");
  EXPECT_EQ(run("insert item before item 1 of menu \"Edit\""), 0);
  EXPECT_EQ(lines(), "2b 1b 3s3 ");  // the submenu followed its item
  EXPECT_EQ(run("remove item 3 of menu \"Edit\""), 0);
  EXPECT_EQ(lines(), "2b 1b ");
  EXPECT_EQ(shownbar(), "Tools:Plain Edit:,Copy,Clear ");  // an empty name shows empty
  EXPECT_EQ(run("insert item after menu \"Edit\""), 0);
  EXPECT_EQ(countof<menuitem>(currentline()[1].items), 4);
  const menuitem& last = recordsof<menuitem>(currentline()[1].items)[3];
  EXPECT_GT(SInt32(last.word2), 100);
  EXPECT_EQ(run("insert item into item 1 of menu \"Edit\""), 2);
}

TEST_F(MenuCommands, EnableAndDisableMenusAndItems) {
  ASSERT_EQ(run("insert menu \"Edit\""), 0);
  EXPECT_EQ(run("disable item 2 of menu \"Edit\""), 0);
  EXPECT_FALSE(IsMenuItemEnabled(GetMenuHandle(1), 2));
  EXPECT_EQ(run("disable menu \"Edit\""), 0);
  // Item number 0 stands for the menu as a whole.
  EXPECT_FALSE(IsMenuItemEnabled(GetMenuHandle(1), 0));
  EXPECT_EQ(run("enable menu \"Edit\""), 0);
  EXPECT_EQ(run("enable all items of menu \"Edit\""), 0);
  EXPECT_TRUE(IsMenuItemEnabled(GetMenuHandle(1), 2));
  EXPECT_EQ(run("enable menu \"Edit\" now"), 59);
}

// The handler's text is in the result when the send returns, yet Paste is what remains, so the
// chosen text is stored after the send.
TEST_F(MenuCommands, PopUpLeavesTheChosenTextInTheResult) {
  handlerresult = "from the handler";
  whenMenuOpens(2);
  EXPECT_EQ(run("popUp menu \"Edit\" at 10,10"), 0);
  EXPECT_EQ(result(), "Paste");
  EXPECT_EQ(sends, std::vector<std::string>{"Paste itemSelect"});
  EXPECT_EQ(currentnumlines(), 0);  // the temporary line went
  // Nothing is chosen this time, and the result must lose the Paste left by the first popUp.
  whenMenuOpens(0);
  EXPECT_EQ(run("popUp menu \"Edit\" at 10,10 with item 3"), 0);
  EXPECT_EQ(result(), "");
  EXPECT_EQ(run("popUp menu \"Edit\" 10,10"), 76);
}

TEST_F(MenuCommands, DockMenuChoicesCarryTheirItems) {
  tokenizedscript s("menu \"Edit\"");
  hier context{};
  EXPECT_EQ(setdockmenu(&context, s.token(0), s.chars(), vars), 0);
  ASSERT_NE(dockmenu(), nullptr);
  fred value{};
  ASSERT_EQ(lowglobal(4089, &value), 0);  // the dockMenu property
  // Tests only the start of the text, because the project's name follows.
  EXPECT_EQ(valuetext(value).rfind("menu ID " + std::to_string(dockline().menuid) + " of project \"", 0), 0u)
      << valuetext(value);
  disposfred(&value);
  QMenu* shown = ToolkitDockMenu();
  ASSERT_NE(shown, nullptr);
  // Actions count from 0, so index 2 is the third item, Clear.
  shown->actions()[2]->trigger();
  EXPECT_EQ(sends, std::vector<std::string>{"Clear itemSelect"});
  EXPECT_EQ(dockmenuchoice(9), kNoSuchMenuItem);
  tokenizedscript none("none");
  EXPECT_EQ(setdockmenu(&context, none.token(0), none.chars(), vars), 0);
  EXPECT_EQ(dockmenu(), nullptr);
}

TEST_F(MenuCommands, DockItemsPastTheNinetyNinthChooseThemselves) {
  tokenizedscript s("menu \"Many\"");
  hier context{};
  ASSERT_EQ(setdockmenu(&context, s.token(0), s.chars(), vars), 0);
  QMenu* shown = ToolkitDockMenu();
  ASSERT_NE(shown, nullptr);
  // Index 99 is item 100, the first past the ninety-ninth, and index 9 is item 10.
  shown->actions()[99]->trigger();
  shown->actions()[9]->trigger();
  // A process command that names no menu item: the number in its id.
  HICommand command{0, fourcc("DM12"), {nullptr, 0}};
  EventRef event = NewInputEvent(kEventClassCommand, kEventCommandProcess);
  SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof command, &command);
  EXPECT_EQ(SendEventToHandlers(nullptr, event), noErr);
  command.commandID = fourcc("XY12");
  // The event holds its own copy of the command, so the changed id has to be set again. The prefix
  // XY is not the dock menu's: the event stays unhandled and adds nothing to sends, while DM12
  // chose item 12.
  SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof command, &command);
  EXPECT_EQ(SendEventToHandlers(nullptr, event), eventNotHandledErr);
  ReleaseInputEvent(event);
  EXPECT_EQ(sends, (std::vector<std::string>{"i100 itemSelect", "i10 itemSelect", "i12 itemSelect"}));
}

}  // namespace
