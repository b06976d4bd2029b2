// Menu choices: About, project items, the project's application menu, results outside the set,
// and command keys as key messages, with doubles for the message path and window management.
#include "shell/menuchoice.h"

#include "menuproject.h"
#include "platform/core/pstring.h"
#include "platform/gui/windows.h"
#include "script/messagesend.h"
#include "shell/menubuild.h"
#include "shell/windowentry.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "shell/windowfrontroutes.h"
#include "shell/windowmanagement.h"
#include "tests/support/guiapplication.h"

namespace {

struct sent {
  std::string to;  // "card 2", "item 0", "menu"
  std::string message;
  WindowRef window;
};
std::vector<sent> sends;
short answer = 0;
// The top window's entry, listed so that the choices find it (a stand-in reference until a test
// makes a real window).
wind front{};
wind* frontwindow = &front;
const WindowRef kStandIn = reinterpret_cast<WindowRef>(0x10);

void listfront() {
  if (mainglobals.windlist) DisposeHandle(mainglobals.windlist);
  mainglobals.windlist = nullptr;
  mainglobals.windcount = 0;
  if (front.window) addwind(&front);
}

}  // namespace

short cardsend(ConstStr255Param message, short lockkind, WindowRef window) {
  sends.push_back({"card " + std::to_string(lockkind), std::string(PascalView(message)), window});
  return answer;
}
short menusend(const menuline*, ConstStr255Param message, WindowRef window) {
  sends.push_back({"menu", std::string(PascalView(message)), window});
  return answer;
}
short itemsend(const menuline* menu, short item, ConstStr255Param message, WindowRef window) {
  sends.push_back({"item " + std::to_string(menu->menunumber) + "." + std::to_string(item),
                   std::string(PascalView(message)), window});
  return answer;
}
void topwindow(WindowRef* window) { *window = frontwindow ? frontwindow->window : nullptr; }

namespace {

ConstStr255Param pascalview(const char* text) {
  static Str255 buffer;
  SetPascal(buffer, text);
  return buffer;
}

class MenuChoice : public MenuProject {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    windowfronthooks.topwindow = topwindow;
    openmenus({"Edit", "Application"});
    mainglobals.lockmenus = 0;
    sends.clear();
    answer = 0;
    front.window = kStandIn;
    listfront();
  }
  void TearDown() override {
    front.window = nullptr;
    listfront();
    windowfronthooks.topwindow = nullptr;
    MenuProject::TearDown();
    buildmenubar();
  }
  static SInt32 choice(MenuID id, int item) { return SInt32(UInt32(UInt16(id)) << 16 | UInt16(item)); }
};

TEST_F(MenuChoice, AboutItemsAndResultsOutsideTheSet) {
  // A stand-in the doubles only compare: which window each send was given.
  WindowRef const currentref = reinterpret_cast<WindowRef>(0x20);
  mainglobals.current.window = currentref;
  ASSERT_EQ(bar(1), noErr);
  buildmenubar();
  answer = 7;
  EXPECT_EQ(docommand(choice(kApplicationMenuID, 1)), 7);  // sent even while messages are locked
  EXPECT_EQ(docommand(choice(kApplicationMenuID, 2)), 0);
  EXPECT_EQ(docommand(choice(kApplicationMenuID, 4)), kNoSuchMenuItem);
  EXPECT_EQ(docommand(choice(kApplicationMenuID, 3)), 124);  // Quit: the quit path, without its services here
  EXPECT_EQ(docommand(choice(1, 3)), 7);
  ASSERT_EQ(bar(2), noErr);
  buildmenubar();
  EXPECT_EQ(docommand(choice(2, 3)), 7);  // the project's application menu: its first own item
  ASSERT_EQ(sends.size(), 3u);
  EXPECT_EQ(sends[0].to + " " + sends[0].message, "card 2 show about");
  EXPECT_EQ(sends[0].window, currentref);
  EXPECT_EQ(sends[1].to + " " + sends[1].message, "item 1.2 itemSelect");
  EXPECT_EQ(sends[1].window, front.window);
  EXPECT_EQ(sends[2].to, "item 2.0");

  sends.clear();
  for (SInt32 result : {choice(0, 1), choice(3, 1), choice(1, 0)})
    EXPECT_EQ(docommand(result), kNoSuchMenuItem);
  EXPECT_EQ(docommand(choice(1, 4)), 0);  // an item the menu object lacks, not of a Font menu
  EXPECT_TRUE(sends.empty());
  mainglobals.current.window = nullptr;
}

TEST_F(MenuChoice, DoMenuFindsItemsByTextIgnoringCase) {
  ASSERT_EQ(bar(1), noErr);
  buildmenubar();
  MenuRef external = NewMenu(1023, pascalview("X"));
  AppendMenu(external, pascalview("Outside"));
  InsertMenu(external, hierMenu);
  EXPECT_EQ(domenu("two"), 0);
  EXPECT_EQ(domenu("outside"), kNoSuchMenuItem);  // found, but 1023 names no line of the set
  EXPECT_EQ(domenu("About"), kNoItemWithText);   // not among the application menu's items
  EXPECT_EQ(domenu("none"), kNoItemWithText);
  ASSERT_EQ(sends.size(), 1u);
  EXPECT_EQ(sends[0].to, "item 1.1");
  DisposeMenu(external);
}

TEST_F(MenuChoice, CommandKeysBecomeKeyMessages) {
  WindowDefSpec def{kWindowDefProcID, {}};
  def.u.procID = kWindowDocumentProc;
  const Rect bounds{50, 50, 150, 250};
  WindowRef window = nullptr;
  ASSERT_EQ(CreateCustomWindow(&def, kDocumentWindowClass, 0, &bounds, &window), noErr);
  front.window = window;
  listfront();
  EXPECT_EQ(sendmenukey('x'), 0);  // hidden: nothing sent
  ShowWindow(window);
  struct Case {
    unsigned char key;
    const char* message;
  };
  for (const Case& c : {Case{13, "returnKey"}, Case{3, "enterKey"}, Case{'x', "menuKey \"x\""}, Case{'"', "menuKey quote"}}) {
    sends.clear();
    EXPECT_EQ(sendmenukey(c.key), 0);
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].to + " " + sends[0].message, std::string("card 0 ") + c.message);
  }
  frontwindow = nullptr;
  sends.clear();
  EXPECT_EQ(sendmenukey('x'), 0);
  EXPECT_TRUE(sends.empty());
  frontwindow = &front;
  DisposeWindow(window);
}

}  // namespace
