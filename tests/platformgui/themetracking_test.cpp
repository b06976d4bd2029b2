// Parts of theme controls under a point and a press tracked with the button already up: the part
// pressed is the part released in, and self-toggling controls change their value.
#include "platform/gui/controls/themetracking.h"

#include "windowsupport.h"

#include <vector>

#include "platform/gui/controlparts.h"

#include <gtest/gtest.h>

namespace {

const unsigned char kTitle[] = "\x02OK";
constexpr Rect kBounds{10, 20, 30, 100};

std::vector<SInt16> calls;
void record(ControlRef, SInt16 part) { calls.push_back(part); }

class ThemeTracking : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  TestWindow window_{Rect{50, 100, 250, 400}};
};

TEST_F(ThemeTracking, PartsByKindInsideTheBoundsOnly) {
  ControlRef push = nullptr, box = nullptr, arrows = nullptr, slider = nullptr;
  ASSERT_EQ(CreatePushButtonControl(window_, &kBounds, kTitle, &push), noErr);
  ASSERT_EQ(CreateCheckBoxControl(window_, &kBounds, kTitle, 0, true, &box), noErr);
  ASSERT_EQ(CreateLittleArrowsControl(window_, &kBounds, 5, 0, 10, 1, &arrows), noErr);
  ASSERT_EQ(CreateSliderControl(window_, &kBounds, 5, 0, 10, 0, 0, true, nullptr, &slider), noErr);
  struct row {
    ControlRef control;
    Point pt;
    SInt16 part;
  };
  for (const row& r : {row{push, {20, 60}, kControlButtonPart}, row{push, {9, 60}, kControlNoPart},
                       row{push, {20, 100}, kControlNoPart}, row{box, {20, 60}, kControlCheckBoxPart},
                       row{arrows, {12, 60}, kControlUpButtonPart}, row{arrows, {28, 60}, kControlDownButtonPart},
                       row{slider, {20, 60}, kControlIndicatorPart}})
    EXPECT_EQ(TestControl(r.control, r.pt), r.part) << r.pt.v << "," << r.pt.h;
  HiliteControl(push, kControlInactivePart);
  EXPECT_EQ(TestControl(push, Point{20, 60}), kControlNoPart);
  DeactivateControl(box);
  EXPECT_EQ(TestControl(box, Point{20, 60}), kControlNoPart);
  for (ControlRef c : {push, box, arrows, slider}) DisposeControl(c);
}

TEST_F(ThemeTracking, ATrackedPressTogglesSelfTogglingControlsAndCallsTheAction) {
  ControlRef box = nullptr, fixed = nullptr, radio = nullptr;
  ASSERT_EQ(CreateCheckBoxControl(window_, &kBounds, kTitle, 0, true, &box), noErr);
  ASSERT_EQ(CreateCheckBoxControl(window_, &kBounds, kTitle, 0, false, &fixed), noErr);
  ASSERT_EQ(CreateRadioButtonControl(window_, &kBounds, kTitle, 0, true, &radio), noErr);
  EXPECT_EQ(TrackControl(box, Point{20, 60}, record), kControlCheckBoxPart);
  EXPECT_EQ(GetControl32BitValue(box), 1);
  EXPECT_EQ(GetControlHilite(box), kControlNoPart);
  EXPECT_EQ(calls, std::vector<SInt16>{kControlCheckBoxPart});
  EXPECT_EQ(TrackControl(box, Point{20, 60}, nullptr), kControlCheckBoxPart);
  EXPECT_EQ(GetControl32BitValue(box), 0);
  EXPECT_EQ(TrackControl(fixed, Point{20, 60}, nullptr), kControlCheckBoxPart);
  EXPECT_EQ(GetControl32BitValue(fixed), 0);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(TrackControl(radio, Point{20, 60}, nullptr), kControlCheckBoxPart);
  EXPECT_EQ(GetControl32BitValue(radio), 1);
  EXPECT_EQ(TrackControl(box, Point{50, 60}, record), kControlNoPart);
  EXPECT_EQ(GetControl32BitValue(box), 0);
  for (ControlRef c : {box, fixed, radio}) DisposeControl(c);
}

TEST_F(ThemeTracking, ASliderTakesTheValueUnderThePress) {
  ControlRef slider = nullptr;
  ASSERT_EQ(CreateSliderControl(window_, &kBounds, 0, 0, 10, 0, 0, true, nullptr, &slider), noErr);
  EXPECT_EQ(TrackControl(slider, Point{20, 99}, nullptr), kControlIndicatorPart);
  EXPECT_EQ(GetControl32BitValue(slider), 10);
  EXPECT_EQ(TrackControl(slider, Point{20, 20}, nullptr), kControlIndicatorPart);
  EXPECT_EQ(GetControl32BitValue(slider), 0);
  DisposeControl(slider);
}

}  // namespace
