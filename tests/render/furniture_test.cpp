// Window brushes and theme state, the window furniture, sheets and the outline of a described
// object.
#include <gtest/gtest.h>

#include <tuple>

#include "pipelinedoubles.h"
#include "pipelinefixture.h"
#include "platform/core/memory.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/theme/drawingstate.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "render/outlines.h"
#include "render/screenlock.h"
#include "render/windowfurniture.h"
#include "render/windowtheme.h"
#include "shell/globals.h"
#include "store/objread.h"

namespace {

// Checks window brushes, the saved drawing state, idle controls, the grow box, sheets and object
// outlines against small records built by hand. Tests that need a real window use this fixture,
// which resets the globals and the recorded pipeline calls; they then look at what the doubles
// recorded or at what the window and port report. The brush table and outline tests need no window
// and run outside it.
class Furniture : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureWindowApplication();
    mainglobals = globalrecord{};
    mainglobals.drawspotindex = -1;
    resetpipelinedoubles();
  }
};

TEST(WindowTheme, TheBrushComesFromTheCodeThenTheStyle) {
  // A null entry falls back to brush 1.
  EXPECT_EQ(getheme(nullptr), 1);
  // A non-zero theme decides alone: theme 1 with style 3 gives 15, although style 3 by itself
  // gives 1. Theme 0x0A00 gives 10, which is its high byte, while the small codes are mapped one
  // by one. Only a theme of 0 leaves the choice to the style, as with style 11 giving 5.
  const struct { SInt16 appearance, style, brush; } cases[] = {
      {0x0A00, 3, 10}, {1, 3, 15}, {2, 0, 1}, {3, 0, 3}, {4, 0, 7}, {5, 0, 16}, {6, 0, 10}, {7, 0, 9}, {8, 0, 5},
      {0, 0, 5},       {0, 11, 5}, {0, 3, 1}, {0, 5, 1}, {0, 6, 7}, {0, 9, 7}, {0, 1, 15}, {0, 4, 15}, {0, 12, 15},
  };
  for (const auto& c : cases) {
    windowobject w{};
    w.theme = c.appearance;
    w.style = c.style;
    Handle h = NewHandleClear(Size(sizeof w));
    *reinterpret_cast<windowobject*>(*h) = w;
    wind entry{};
    entry.windowrecord = h;
    EXPECT_EQ(getheme(&entry), c.brush) << c.appearance << " " << c.style;
    DisposeHandle(h);
  }
}

TEST(ThemeBrushes, TheTableGivesEachBrushItsColourAndTwoLevelsAtLowDepths) {
  RGBColor c;
  ASSERT_TRUE(GetThemeBrushAsColor(15, 32, true, &c));
  EXPECT_EQ(c.red, 0xFFFF);
  ASSERT_TRUE(GetThemeBrushAsColor(12, 32, true, &c));
  EXPECT_EQ(c.green, 0xD8D8);
  // At one bit of depth, or with the colour argument false, a brush becomes black or white: brush
  // 12 goes from 0xD8D8 to 0xFFFF, and brush 13 goes to 0 even at depth 8.
  ASSERT_TRUE(GetThemeBrushAsColor(12, 1, true, &c));
  EXPECT_EQ(c.blue, 0xFFFF);
  ASSERT_TRUE(GetThemeBrushAsColor(13, 8, false, &c));
  EXPECT_EQ(c.red, 0);
  EXPECT_FALSE(GetThemeBrushAsColor(99, 32, true, &c));
}

TEST_F(Furniture, TheDrawingStateComesBackAfterNormalising) {
  CardWindow w(40, 40, 40, 40);
  const RGBColor tint{0x1111, 0x2222, 0x3333};
  RGBForeColor(&tint);
  PenSize(3, 4);
  ThemeDrawingState saved = nullptr;
  ASSERT_EQ(GetThemeDrawingState(&saved), noErr);
  NormalizeThemeDrawingState();
  RGBColor fore;
  GetForeColor(&fore);
  EXPECT_EQ(fore.red, 0);
  // Passing true also releases the saved state, so saved must not be used after this.
  SetThemeDrawingState(saved, true);
  GetForeColor(&fore);
  EXPECT_EQ(fore.green, 0x2222);
  EXPECT_EQ(CurrentPort()->pnSize.h, 3);
}

TEST_F(Furniture, TheWindowKeepsItsBrush) {
  CardWindow w(40, 40, 40, 40);
  EXPECT_EQ(GetThemeWindowBackground(w.window), 15);
  EXPECT_EQ(SetThemeWindowBackground(w.window, 7, false), noErr);
  EXPECT_EQ(GetThemeWindowBackground(w.window), 7);
}

TEST_F(Furniture, IdleControlsFollowThePropertyAndTheWindowsFlag) {
  CardWindow a(40, 40, 40, 40), b(40, 40, 40, 40);
  // With this flag a window's controls get 0 even while idlecontrols is 1. Window a lacks it and
  // follows the property.
  reinterpret_cast<windowobject*>(*b.entry.windowrecord)->flags = 0x40000;
  mainglobals.idlecontrols = 1;
  setcontrolidleall();
  using idle = std::pair<Handle, SInt16>;
  // The window made last comes first, and within each window the card's objects come before the
  // background's.
  EXPECT_EQ(pipeline.idles, (std::vector<idle>{{b.entry.cardspots, 0}, {b.entry.backspots, 0},
                                               {a.entry.cardspots, 1}, {a.entry.backspots, 1}}));
  pipeline.idles.clear();
  mainglobals.idlecontrols = 0;
  setcontrolidleall();
  EXPECT_EQ(pipeline.idles, (std::vector<idle>{{b.entry.cardspots, 0}, {b.entry.backspots, 0},
                                               {a.entry.cardspots, 0}, {a.entry.backspots, 0}}));
}

TEST_F(Furniture, OnlyAMetalWindowWithAGrowBoxDrawsTheMetalGrowBox) {
  // The metal grow box needs both style 11 and flag 4; each of the other rows lacks one of them.
  for (const auto& [style, flags, drawn] : {std::tuple{11, 4u, true}, {11, 0u, false}, {0, 4u, false}, {3, 4u, false}}) {
    CardWindow w(40, 40, 40, 40, SInt16(style));
    reinterpret_cast<windowobject*>(*w.entry.windowrecord)->flags = flags;
    // Reset after the window is made, so that only calls from this drawgrow are counted.
    resetpipelinedoubles();
    drawgrow(&w.entry);
    EXPECT_EQ(callsnamed("myDrawMetalGrow").size(), drawn ? 1u : 0u) << style;
  }
}

TEST_F(Furniture, TakingDownASheetDisposesItsWindow) {
  CardWindow w(40, 40, 40, 40);
  WindowDefSpec def{kWindowDefProcID, {}};
  def.u.procID = kWindowDocumentProc;
  const Rect bounds{100, 100, 140, 140};
  WindowRef sheet = nullptr;
  ASSERT_EQ(CreateCustomWindow(&def, kSheetWindowClass, 0, &bounds, &sheet), noErr);
  // The parent's refcon holds the sheet, but the bit in sheetattached decides whether it is taken
  // down.
  SetWRefCon(w.window, SRefCon(sheet));
  GetRidOfThatSheetNow(&w.entry);  // no sheet bit: nothing
  EXPECT_TRUE(IsValidWindowPtr(sheet));
  w.entry.sheetattached = windflagsheet;
  GetRidOfThatSheetNow(&w.entry);
  EXPECT_FALSE(IsValidWindowPtr(sheet));
  // The refcon and the bit are both cleared, so a later call cannot reach the disposed window.
  EXPECT_EQ(GetWRefCon(w.window), 0);
  EXPECT_EQ(w.entry.sheetattached & windflagsheet, 0);
  GetRidOfThatSheetNow(nullptr);
}

TEST(SpotOutline, OnlyAnObjectOfACardOrBackgroundHasOne) {
  spot s = rectgraphic(Rect{10, 20, 30, 60}, false, false);
  Handle list = NewHandle(sizeof s);
  *reinterpret_cast<spot*>(*list) = s;
  objread descriptor{};
  descriptor.kind = refspot;
  descriptor.spotlist = list;
  descriptor.spotindex = 0;
  RgnHandle region = nullptr;
  ASSERT_EQ(spotorgn(&descriptor, &region), 0);
  Rect box;
  GetRegionBounds(region, &box);
  EXPECT_TRUE(EqualRect(&box, &s.rect));
  DisposeRgn(region);
  region = nullptr;
  // The list holds one object, so index 1 is the first past its end.
  descriptor.spotindex = 1;
  EXPECT_EQ(spotorgn(&descriptor, &region), 11);
  descriptor.kind = refcard;
  // The index is valid again, so the refusal that follows comes from the kind alone.
  descriptor.spotindex = 0;
  EXPECT_EQ(spotorgn(&descriptor, &region), 11);
  EXPECT_EQ(region, nullptr);
  DisposeHandle(list);
}

}  // namespace
