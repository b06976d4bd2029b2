// Window style application: the rules of each style, and what resetproc does to a live window
// (an offscreen window of the platform layer), over doubles of the window records.
#include "render/windowstyle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../platformgui/windowsupport.h"
#include "effectharness.h"
#include "platform/core/bundle.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/controls.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "render/offscreen.h"
#include "store/objectrecords.h"

namespace {

// The window the style is applied to, with its scroll bars, and what the window-record doubles see.
struct LiveWindow {
  WindowRef window = nullptr;
  ControlRef hbar = nullptr;
  ControlRef vbar = nullptr;
  Rect placed{};
  Handle object = nullptr;
  bool rebuilding = false;
  int swaps = 0;

  WindowAttributes attributes() const {
    WindowAttributes a = 0;
    GetWindowAttributes(window, &a);
    return a;
  }
  WindowClass windowclass() const {
    WindowClass c = 0;
    GetWindowClass(window, &c);
    return c;
  }
  std::string title() const {
    Str255 t;
    GetWTitle(window, t);
    return std::string(PascalView(t));
  }
};
LiveWindow* live = nullptr;
EffectHarness* effects = nullptr;

constexpr Rect kMainScreen{0, 0, 600, 800};  // the offscreen platform's one screen

class WindowStyle : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureWindowApplication();
    ASSERT_EQ(OpenApplicationResources(), noErr);  // the default window title
    live = &window;
    effects = &h;
    window.window = testwindow.ref();
    const Rect hbar{185, 0, 201, 286}, vbar{-1, 285, 186, 301};
    CreateScrollBarControl(window.window, &hbar, 0, 0, 0, 0, false, nullptr, &window.hbar);
    CreateScrollBarControl(window.window, &vbar, 0, 0, 0, 0, false, nullptr, &window.vbar);
    SetOffScreenBounds(&kMainScreen);
    windowobject record{};
    record.kind = kindwindow;
    record.rect = Rect{100, 100, 300, 400};
    window.object = NewHandleClear(Size(sizeof(windowobject)));
    *reinterpret_cast<windowobject*>(*window.object) = record;
  }
  void TearDown() override {
    DisposeHandle(object().name);
    DisposeHandle(window.object);
    live = nullptr;
  }
  windowobject& object() { return *reinterpret_cast<windowobject*>(*window.object); }
  void apply(SInt16 style, UInt32 flags, const char* name = "Main") {
    object().style = style;
    object().flags = flags;
    DisposeHandle(object().name);
    Handle text = NewHandle(Size(std::strlen(name)));
    BlockMove(name, *text, Size(std::strlen(name)));
    object().name = text;
    resetproc(h.current.entry);
  }
  EffectHarness h{40, 30, 40, 30};
  TestWindow testwindow{Rect{100, 100, 300, 400}};
  LiveWindow window;
};

TEST(WindowStyleRules, AttributesOfEachStyle) {
  const UInt32 all = 0x1 | 0x2 | 0x4 | 0x2000;
  // Set attributes for all flags on, in the order of the table, then with 0x200 too.
  const struct {
    SInt16 style;
    bool newer;
    UInt32 set;      // with every flag bit of `all`
    UInt32 cleared;
  } cases[] = {
      {0, true, 0x1 | 0x10 | 0x6 | 0x8 | 0x10000000, 0},
      {1, true, 0x1 | 0x10 | 0x6 | 0x8 | 0x10000000, 0},
      {2, true, 0x1 | 0x10 | 0x6 | 0x8, 0x10000000},
      {6, true, 0x1 | 0x10 | 0x6, 0x8 | 0x10000000 | 0x1000000},
      {9, true, 0x10 | 0x6, 0x1 | 0x8 | 0x10000000 | 0x1000000},
      {11, true, 0x1 | 0x6 | 0x8 | 0x10000000 | 0x100, 0x10},
      {11, false, 0x1 | 0x6 | 0x8 | 0x10000000, 0x10},
      {4, true, 0x10 | 0x6 | 0x8, 0x1 | 0x10000000},
      {42, true, 0x10 | 0x6 | 0x8, 0x1 | 0x10000000},
  };
  for (const auto& c : cases) {
    const windattrchanges changes = windowstyleattributes(c.style, all, c.newer);
    UInt32 set = 0, cleared = 0;
    for (int i = 0; i < changes.count; ++i) (changes.changes[size_t(i)].set ? set : cleared) |= changes.changes[size_t(i)].attribute;
    EXPECT_EQ(set, c.set) << c.style;
    EXPECT_EQ(cleared, c.cleared) << c.style;
    // The five of the table come first, in order.
    ASSERT_GE(changes.count, 5);
    const UInt32 order[] = {0x1, 0x10, 0x6, 0x8, 0x10000000};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(changes.changes[size_t(i)].attribute, order[i]) << c.style;
  }
  // No flags: collapse box unless 0x200, everything else off.
  const windattrchanges bare = windowstyleattributes(0, 0x200, true);
  for (int i = 0; i < bare.count; ++i) EXPECT_FALSE(bare.changes[size_t(i)].set);
  EXPECT_EQ(windowstylekind(6), 0x73);
  EXPECT_EQ(windowstylekind(9), 0x73);
  EXPECT_EQ(windowstylekind(1), 0x72);
  EXPECT_EQ(windowstyleclass(3), 3u);
  EXPECT_EQ(windowstyleclass(7), 4u);
  EXPECT_EQ(windowstyleclass(10), 4u);
  EXPECT_EQ(windowstyleclass(0), 6u);
}

TEST(WindowStyleRules, CollapsedPalettesKeepTenPixels) {
  const struct {
    UInt32 flags;
    Rect before, after;
  } cases[] = {
      {0x2 | 0x10, {10, 20, 18, 220}, {10, 20, 210, 30}},  // 8 high: 10 wide, as high as it was wide
      {0x2 | 0x10, {10, 20, 21, 220}, {10, 20, 21, 220}},  // 11 high: kept
      {0x2, {10, 20, 110, 28}, {10, 20, 20, 120}},         // 8 wide: 10 high, as wide as it was high
      {0x2 | 0x20 | 0x10, {10, 20, 18, 220}, {10, 20, 18, 220}},  // 0x20 turns the rule off
      {0x10, {10, 20, 18, 220}, {10, 20, 18, 220}},               // so does a missing 0x2
  };
  for (const auto& c : cases) {
    Rect r = c.before;
    collapsedpalette(c.flags, &r);
    EXPECT_TRUE(r.top == c.after.top && r.left == c.after.left && r.bottom == c.after.bottom && r.right == c.after.right)
        << c.flags << ": " << r.top << "," << r.left << "," << r.bottom << "," << r.right;
  }
}

TEST_F(WindowStyle, ScrollBarsShowOnlyForScrollingWindows) {
  apply(1, 0x2);
  EXPECT_TRUE(IsControlVisible(window.hbar));
  EXPECT_TRUE(IsControlVisible(window.vbar));
  EXPECT_EQ(GetControl32BitValue(window.hbar), 0);
  EXPECT_EQ(GetControl32BitValue(window.vbar), 0);
  // Zoom states: user states from the stored rectangle, the zoomed one from the screen.
  Rect user{}, standard{};
  GetWindowUserState(window.window, &user);
  GetWindowStandardState(window.window, &standard);
  EXPECT_EQ(user.right, 400);
  EXPECT_EQ(standard.top, 3 + 20 + 18);
  EXPECT_EQ(standard.bottom, kMainScreen.bottom - 3);
  apply(0, 0);
  EXPECT_FALSE(IsControlVisible(window.hbar));
  EXPECT_FALSE(IsControlVisible(window.vbar));
  EXPECT_EQ(GetWindowKind(window.window), 0x72);
  EXPECT_EQ(window.swaps, 0);  // the current window was put back each time
}

TEST_F(WindowStyle, TitlesAndClasses) {
  TestWindow other(Rect{50, 50, 90, 90});  // in front until the style brings ours there
  apply(6, 0, "");
  EXPECT_EQ(window.title(), "");
  EXPECT_EQ(window.windowclass(), 12u);
  EXPECT_EQ(FrontWindow(), window.window);
  EXPECT_EQ(GetWindowKind(window.window), 0x73);
  EXPECT_EQ(window.attributes() & 0x8000000, 0u);
  apply(0, 0, "");
  EXPECT_EQ(window.title(), "Untitled");
  EXPECT_EQ(window.windowclass(), 6u);
  EXPECT_NE(window.attributes() & 0x8000000, 0u);
  apply(3, 0x100, "Ask");
  EXPECT_EQ(window.title(), "Ask");
  EXPECT_EQ(window.windowclass(), 3u);
  EXPECT_EQ(window.attributes() & 0x8000000, 0u);  // not in the window menu
}

TEST_F(WindowStyle, PalettesAndPlacement) {
  // A collapsed palette with a side title bar, 8 high: 10 wide, as high as it was wide.
  object().rect = Rect{100, 100, 108, 300};
  apply(6, 0x2 | 0x10);
  EXPECT_NE(window.attributes() & 0x20, 0u);
  EXPECT_EQ(window.windowclass(), 12u);
  EXPECT_TRUE(window.placed.bottom - window.placed.top == 200 && window.placed.right - window.placed.left == 10);

  // Flag 0x40 centres the content on the main screen, whatever its stored place.
  object().rect = Rect{5, 7, 105, 207};
  apply(0, 0x40);
  EXPECT_EQ((window.placed.left + window.placed.right) / 2, kMainScreen.right / 2);
  EXPECT_EQ((window.placed.top + window.placed.bottom) / 2, kMainScreen.bottom / 2);
  EXPECT_EQ(object().rect.left, window.placed.left);  // kept in the window object
  EXPECT_EQ(effects->drawedits, 2);
  // A script-locked window is set up but not redrawn.
  GetWindowPort(window.window)->pnVis = -1;
  apply(0, 0);
  EXPECT_EQ(effects->drawedits, 2);
}

}  // namespace

// ---- doubles of the window records and of the theme ----

OSStatus SetThemeWindowBackground(WindowRef, SInt16, Boolean) { return 0; }

void getwindparts(wind*, windparts* out) { *out = windparts{live->window, live->object, live->hbar, live->vbar}; }
Handle swapincurrentwind(wind*) {
  ++live->swaps;
  return NewHandle(1);
}
void restorecurrentwind(Handle saved) {
  --live->swaps;
  DisposeHandle(saved);
}
void limitrect(Rect*) {}
void limitrectoback(Rect*, wind*) {}
void rectowind(Rect* r, WindowRef) { live->placed = *r; }
SInt16 menubarheight() { return 20; }
Boolean windowrebuilding() { return live->rebuilding; }
SInt16 lockscreen() { return 1; }
Boolean unlockscreen() { return true; }
