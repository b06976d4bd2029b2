// Window style application: the rules of each style, and what resetproc does to a live window,
// over doubles of the platform's windows and controls and of the window records.
#include "render/windowstyle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "effectharness.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/windowseams.h"
#include "render/offscreen.h"
#include "store/objectrecords.h"

namespace {

// The live window the doubles act on.
struct LiveWindow {
  UInt32 attributes = 0;
  std::vector<UInt32> classes;
  SInt16 kind = 0;
  std::string title = "unset";
  bool infront = false;
  Rect placed{};
  std::map<std::string, Rect> states;
  std::map<int, std::pair<bool, SInt32>> bars;  // shown, value
  Handle object = nullptr;
  bool rebuilding = false;
  int swaps = 0;
};
LiveWindow* live = nullptr;
EffectHarness* effects = nullptr;

WindowRef windowref() { return reinterpret_cast<WindowRef>(live); }
ControlRef bar(int n) { return reinterpret_cast<ControlRef>(std::intptr_t(n)); }

constexpr Rect kMainScreen{0, 0, 768, 1024};

class WindowStyle : public ::testing::Test {
 protected:
  void SetUp() override {
    live = &window;
    effects = &h;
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
  EXPECT_EQ(window.bars[1], (std::pair<bool, SInt32>{true, 0}));
  EXPECT_EQ(window.bars[2], (std::pair<bool, SInt32>{true, 0}));
  // Zoom states: user states from the stored rectangle, the zoomed one from the screen.
  EXPECT_EQ(window.states.count("user"), 1u);
  EXPECT_EQ(window.states["user"].right, 400);
  EXPECT_EQ(window.states["standard"].top, 3 + 20 + 18);
  EXPECT_EQ(window.states["standard"].bottom, 768 - 3);
  apply(0, 0);
  EXPECT_FALSE(window.bars[1].first);
  EXPECT_FALSE(window.bars[2].first);
  EXPECT_EQ(window.kind, 0x72);
  EXPECT_EQ(window.swaps, 0);  // the current window was put back each time
}

TEST_F(WindowStyle, TitlesAndClasses) {
  apply(6, 0, "");
  EXPECT_EQ(window.title, "");
  EXPECT_EQ(window.classes, (std::vector<UInt32>{6, 12}));
  EXPECT_TRUE(window.infront);
  EXPECT_EQ(window.kind, 0x73);
  EXPECT_EQ(window.attributes & 0x8000000, 0u);
  window.classes.clear();
  apply(0, 0, "");
  EXPECT_EQ(window.title, "Untitled");
  EXPECT_EQ(window.classes, (std::vector<UInt32>{6}));
  EXPECT_NE(window.attributes & 0x8000000, 0u);
  apply(3, 0x100, "Ask");
  EXPECT_EQ(window.title, "Ask");
  EXPECT_EQ(window.classes.back(), 3u);
  EXPECT_EQ(window.attributes & 0x8000000, 0u);  // not in the window menu
}

TEST_F(WindowStyle, PalettesAndPlacement) {
  // A collapsed palette with a side title bar, 8 high: 10 wide, as high as it was wide.
  object().rect = Rect{100, 100, 108, 300};
  apply(6, 0x2 | 0x10);
  EXPECT_NE(window.attributes & 0x20, 0u);
  EXPECT_EQ(window.classes, (std::vector<UInt32>{5, 12, 6, 12}));
  EXPECT_TRUE(window.placed.bottom - window.placed.top == 200 && window.placed.right - window.placed.left == 10);

  // Flag 0x40 centres the content on the main screen, whatever its stored place.
  object().rect = Rect{5, 7, 105, 207};
  apply(0, 0x40);
  EXPECT_EQ((window.placed.left + window.placed.right) / 2, 512);
  EXPECT_EQ((window.placed.top + window.placed.bottom) / 2, 384);
  EXPECT_EQ(object().rect.left, window.placed.left);  // kept in the window object
  EXPECT_EQ(effects->drawedits, 2);
  // A script-locked window is set up but not redrawn.
  effects->window->pnVis = -1;
  apply(0, 0);
  EXPECT_EQ(effects->drawedits, 2);
}

}  // namespace

// ---- doubles of the platform's windows and controls, and of the window records ----

OSStatus GetWindowAttributes(WindowRef, WindowAttributes* attributes) {
  *attributes = live->attributes;
  return 0;
}
OSStatus ChangeWindowAttributes(WindowRef, WindowAttributes setThese, WindowAttributes clearThese) {
  live->attributes = (live->attributes | setThese) & ~clearThese;
  return 0;
}
OSStatus HIWindowChangeClass(WindowRef, WindowClass windowClass) {
  live->classes.push_back(windowClass);
  return 0;
}
void SetWindowKind(WindowRef, SInt16 kind) { live->kind = kind; }
void SetWTitle(WindowRef, ConstStr255Param title) { live->title = std::string(PascalView(title)); }
void BringToFront(WindowRef) { live->infront = true; }
GrafPtr GetWindowPort(WindowRef) { return effects->window; }
OSStatus SetWindowStandardState(WindowRef, const Rect* r) {
  live->states["standard"] = *r;
  return 0;
}
OSStatus SetWindowUserState(WindowRef, const Rect* r) {
  live->states["user"] = *r;
  return 0;
}
OSStatus SetWindowIdealUserState(WindowRef, const Rect* r) {
  live->states["ideal"] = *r;
  return 0;
}
GDHandle GetMainDevice() {
  static GDevice device{nullptr, kMainScreen};
  static GDevice* pointer = &device;
  return &pointer;
}
OSStatus GetWindowGreatestAreaDevice(WindowRef, UInt16, GDHandle* device, Rect*) {
  *device = GetMainDevice();
  return 0;
}
OSStatus GetAvailableWindowPositioningBounds(GDHandle device, Rect* bounds) {
  *bounds = (**device).gdRect;
  bounds->top = 20;  // below the menu bar
  return 0;
}
OSStatus SetThemeWindowBackground(WindowRef, SInt16, Boolean) { return 0; }
void ShowControl(ControlRef control) { live->bars[int(std::intptr_t(control))].first = true; }
void HideControl(ControlRef control) { live->bars[int(std::intptr_t(control))].first = false; }
void SetControl32BitValue(ControlRef control, SInt32 value) { live->bars[int(std::intptr_t(control))].second = value; }

void getwindparts(wind*, windparts* out) { *out = windparts{windowref(), live->object, bar(1), bar(2)}; }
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
void rectowind(const Rect* r, WindowRef) { live->placed = *r; }
void checkname(StringPtr name) {
  if (name[0] == 0) CopyCStringToPascal("Untitled", name);
}
SInt16 menubarheight() { return 20; }
Boolean windowrebuilding() { return live->rebuilding; }
SInt16 lockscreen() { return 1; }
Boolean unlockscreen() { return true; }
