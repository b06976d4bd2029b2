// Window properties and flags where the window record, the system window or the window order must
// be seen: stored codes, alpha, the screen lock, latent visibility, collapsing, and the window
// built anew for new frame attributes (its place, visibility, tool and serials kept; a window
// that cannot be made leaving the old one and its bit).
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/core/draw/region.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "properties/latentvisibility.h"
#include "properties/windowflagbits.h"
#include "render/offscreen.h"
#include "shell/windowlist.h"
#include "tests/properties/objectpropertyfixture.h"

namespace {

class WindowProperties : public ObjectPropertyTest {
 protected:
  void SetUp() override {
    ObjectPropertyTest::SetUp();
    installwindowflagbranch();
  }
};

constexpr UInt32 kResizableBit = 0x4;

windowobject& object() { return *recordsof<windowobject>(mainglobals.current.windowrecord); }

TEST_F(WindowProperties, ThemeCodesAndTransparencyAreStored) {
  EXPECT_EQ(set("set the themeBG of window 1 to 3"), 0);
  EXPECT_EQ(object().theme, 768);
  EXPECT_EQ(get("the themeBG of window 1"), "3");
  EXPECT_EQ(set("set the themeBG of window 1 to -2"), 0);
  EXPECT_EQ(get("the themeBG of window 1"), "-2");
  EXPECT_EQ(set("set the themeBG of window 1 to listBG"), 0);
  EXPECT_EQ(object().theme, 6);
  EXPECT_EQ(get("the themeBG"), "listBackground");
  object().theme = 40;
  EXPECT_EQ(get("the themeBG of window 1"), "unknown");
  EXPECT_EQ(set("set the opacity of window 1 to 40"), 0);
  EXPECT_EQ(object().word22, 60);
  float alpha = 0;
  GetWindowAlpha(shown_->window(), &alpha);
  EXPECT_FLOAT_EQ(alpha, 0.4f);
  EXPECT_EQ(set("set the opacity of the backDrop to 30"), 0);
  EXPECT_EQ(mainglobals.backdroptransparency, 70);
  EXPECT_EQ(set("set the opacity of backDrop 30"), 7);
  EXPECT_EQ(set("set the opacity of window 1 to 5 6"), 19);
  EXPECT_EQ(set("set the tool of card 1 to browse"), 2);
}

TEST_F(WindowProperties, EachLockHidesThePenOnceMore) {
  GrafPtr port = GetWindowPort(shown_->window());
  EXPECT_EQ(set("set the lockScreen of window 1 to true"), 0);
  EXPECT_EQ(set("set the lockScreen to true"), 0);
  EXPECT_EQ(port->pnVis, -2);
  EXPECT_EQ(set("set the lockScreen of window 1 to false"), 0);
  EXPECT_EQ(port->pnVis, 0);
  EXPECT_EQ(get("the lockScreen"), "false");
}

TEST_F(WindowProperties, VisibilityKeepsTheLatentFlag) {
  EXPECT_EQ(getwindowlatentvis(nullptr), 0);
  EXPECT_EQ(getwindowlatentvis(shown_->window()), 0);  // never set
  EXPECT_EQ(set("set the visible of window 1 to true"), 0);
  EXPECT_TRUE(IsWindowVisible(shown_->window()));
  EXPECT_EQ(getwindowlatentvis(shown_->window()), 1);
  EXPECT_EQ(set("set the visible of window 1 to false"), 0);
  EXPECT_FALSE(IsWindowVisible(shown_->window()));
  EXPECT_EQ(getwindowlatentvis(shown_->window()), 0);
  clearwindowlatentvis(shown_->window());
  EXPECT_EQ(getwindowlatentvis(shown_->window()), 0);
}

TEST_F(WindowProperties, CollapsingNeedsACollapseBox) {
  EXPECT_EQ(set("set the collapsed of window 1 to true"), 0);
  EXPECT_FALSE(IsWindowCollapsed(shown_->window()));
  ChangeWindowAttributes(shown_->window(), kWindowCollapseBoxAttribute, 0);
  EXPECT_EQ(set("set the collapsed of window 1 to true"), 0);
  EXPECT_TRUE(IsWindowCollapsed(shown_->window()));
  EXPECT_EQ(get("the collapsed of window 1"), "true");
  EXPECT_EQ(set("set the collapsed of window 1 to false"), 0);
  EXPECT_EQ(get("the collapsed of window 1"), "false");
}

TEST_F(WindowProperties, ShadowAndInWindowMenuReachTheSystemWindow) {
  WindowAttributes a = 0;
  EXPECT_EQ(set("set the shadow of window 1 to false"), 0);
  GetWindowAttributes(shown_->window(), &a);
  EXPECT_TRUE(a & kWindowNoShadowAttribute);
  EXPECT_EQ(object().flags & 0x8000, 0x8000u);
  EXPECT_EQ(get("the shadow of window 1"), "false");
  EXPECT_EQ(set("set the shadow of window 1 to true"), 0);
  GetWindowAttributes(shown_->window(), &a);
  EXPECT_FALSE(a & kWindowNoShadowAttribute);
  EXPECT_EQ(set("set the inWindowMenu of window 1 to false"), 0);
  EXPECT_EQ(object().flags & 0x100, 0x100u);
}

// A window in front of it and its own state: the window built anew stands where the old one did.
TEST_F(WindowProperties, RebuildingKeepsPlaceOrderVisibilityToolAndSerials) {
  const Rect buffer{0, 0, 1000, 1200};  // window rectangles are cut to the shared buffer's
  SetOffScreenBounds(&buffer);
  const WindowRef old = shown_->window();
  object().flags &= ~UInt32(0x40);  // not autoCenter, which the frame state would centre again
  ShowWindow(old);
  WindowDefSpec def{kWindowDefProcID, {}};
  def.u.procID = kWindowDocumentProc;
  const Rect bounds{80, 80, 200, 300};
  WindowRef front = nullptr;
  ASSERT_EQ(CreateCustomWindow(&def, kDocumentWindowClass, 0, &bounds, &front), noErr);
  ShowWindow(front);
  mainglobals.current.tool = 603;
  putwind(old, &mainglobals.current);
  const UInt32 serial = mainglobals.current.serial, keyserial = mainglobals.current.keyserial;
  Rect before{};
  GetWindowBounds(old, kWindowContentRgn, &before);
  object().rect = before;  // the stored rectangle is where the window is

  EXPECT_EQ(set("set the resizable of window 1 to true"), 0);
  const WindowRef made = mainglobals.current.window;
  EXPECT_NE(made, old);
  EXPECT_FALSE(IsValidWindowPtr(old));
  EXPECT_TRUE(IsWindowVisible(made));
  EXPECT_EQ(GetWindowList(), front);
  EXPECT_EQ(GetNextWindow(front), made);
  Rect after{};
  GetWindowBounds(made, kWindowContentRgn, &after);
  EXPECT_TRUE(EqualRect(&before, &after));
  WindowAttributes a = 0;
  GetWindowAttributes(made, &a);
  EXPECT_TRUE(a & kWindowResizableAttribute);
  wind entry{};
  ASSERT_EQ(getwind(made, &entry), 1);
  EXPECT_EQ(entry.tool, 603);
  EXPECT_EQ(entry.serial, serial);
  EXPECT_EQ(entry.keyserial, keyserial);
  EXPECT_EQ(mainglobals.windcount, 1);

  dumpwind(made);
  DisposeWindow(made);
  DisposeWindow(front);
  mainglobals.current = wind{};
}

// Whichever allocation of the setter runs short, the window that cannot be made leaves the old one
// open with the flag it shows; with room enough the window is built anew with the flag changed.
TEST_F(WindowProperties, AFailedRebuildKeepsTheOldWindowAndItsBit) {
  const Rect buffer{0, 0, 1000, 1200};
  SetOffScreenBounds(&buffer);
  const WindowRef old = shown_->window();
  const UInt32 flags = object().flags;
  tokenizedscript statement("set the resizable of window 1 to " + std::string((flags & kResizableBit) ? "false" : "true"));
  short result = 37;
  long allowed = 0;
  for (; allowed < 200 && result == 37; ++allowed) {
    SimulateMemoryShortage(allowed);
    result = comset(nullptr, statement.token(0), statement.chars(), vars_);
    SimulateMemoryShortage(-1);
    if (result != 37) break;
    EXPECT_TRUE(IsValidWindowPtr(old)) << allowed;
    EXPECT_EQ(mainglobals.current.window, old) << allowed;
    EXPECT_EQ(object().flags, flags) << allowed;
    wind entry{};
    EXPECT_EQ(getwind(old, &entry), 1) << allowed;
  }
  ASSERT_EQ(result, 0);
  EXPECT_GT(allowed, 1);
  EXPECT_FALSE(IsValidWindowPtr(old));
  EXPECT_NE(mainglobals.current.window, old);
  EXPECT_EQ(object().flags, flags ^ kResizableBit);
  const WindowRef made = mainglobals.current.window;
  dumpwind(made);
  DisposeWindow(made);
  mainglobals.current = wind{};
}

}  // namespace
