// Parts of theme controls under a point and a press tracked with the button already up: the part
// pressed is the part released in, and self-toggling controls change their value; a radio group
// takes the member pressed; a popup's menu pops up over it and the item chosen becomes its value.
#include "platform/gui/controls/themetracking.h"

#include "menuchoosing.h"
#include "windowsupport.h"

#include <vector>

#include "platform/gui/controlparts.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"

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

TEST_F(ThemeTracking, ARadioGroupTakesTheMemberPressedAndTurnsTheOthersOff) {
  ControlRef group = nullptr;
  ASSERT_EQ(CreateRadioGroupControl(window_, &kBounds, &group), noErr);
  const unsigned char* titles[] = {reinterpret_cast<const unsigned char*>("\x01" "A"),
                                   reinterpret_cast<const unsigned char*>("\x01" "B")};
  for (SInt16 i = 0; i < 2; ++i) {
    const Rect place{SInt16(kBounds.top + 10 * i), kBounds.left, SInt16(kBounds.top + 10 * i + 8), kBounds.right};
    ControlRef member = nullptr;
    ASSERT_EQ(CreateRadioButtonControl(window_, &place, titles[i], i == 0, true, &member), noErr);
    ASSERT_EQ(EmbedControl(member, group), noErr);
  }
  ASSERT_EQ(GetControl32BitValue(group), 1);
  EXPECT_EQ(TestControl(group, Point{19, 60}), kControlNoPart) << "between the members";
  EXPECT_EQ(TrackControl(group, Point{24, 60}, record), kControlCheckBoxPart);
  EXPECT_EQ(GetControl32BitValue(group), 2);
  ControlRef first = nullptr, second = nullptr;
  GetIndexedSubControl(group, 1, &first);
  GetIndexedSubControl(group, 2, &second);
  EXPECT_EQ(GetControl32BitValue(first), 0);
  EXPECT_EQ(GetControl32BitValue(second), 1);
  EXPECT_EQ(GetControlHilite(second), kControlNoPart);
  EXPECT_EQ(calls, std::vector<SInt16>{kControlCheckBoxPart});
  DisposeControl(group);
}

// A popup of three items showing item 2, at kBounds.
class PopupTracking : public ThemeTracking {
 protected:
  void SetUp() override {
    ThemeTracking::SetUp();
    menu_ = NewMenu(20000, kTitle);
    AppendMenu(menu_, reinterpret_cast<const unsigned char*>("\x0e" "One;Two;Three"));
    InsertMenu(menu_, hierMenu);
    ASSERT_EQ(CreatePopupButtonControl(window_, &kBounds, kTitle, 20000, false, 0, 0, 0, &popup_), noErr);
    SetControl32BitValue(popup_, 2);
  }
  void TearDown() override {
    DisposeControl(popup_);
    DeleteMenu(20000);
    DisposeMenu(menu_);
  }
  // The control's top-left corner on the screen.
  QPoint corner() const {
    SetPort(GetWindowPort(window_));
    Point p{kBounds.top, kBounds.left};
    LocalToGlobal(&p);
    return QPoint(p.h + 5, p.v + 1);
  }
  MenuRef menu_ = nullptr;
  ControlRef popup_ = nullptr;
};

TEST_F(PopupTracking, TheItemChosenFromTheMenuBecomesTheValue) {
  EXPECT_EQ(TestControl(popup_, Point{20, 60}), kControlMenuPart);
  QString under;
  whenMenuOpens(3, corner(), &under);
  EXPECT_EQ(TrackControl(popup_, Point{20, 60}, record), kControlMenuPart);
  EXPECT_EQ(under, "Two") << "the current item opens over the control";
  EXPECT_EQ(GetControl32BitValue(popup_), 3);
  EXPECT_EQ(calls, std::vector<SInt16>{kControlMenuPart}) << "the press is heard before the menu";
}

TEST_F(PopupTracking, AnItemAddedToTheMenuAfterTheControlWasMadeCanBeChosen) {
  AppendMenu(menu_, reinterpret_cast<const unsigned char*>("\x04" "Four"));
  whenMenuOpens(4);
  EXPECT_EQ(TrackControl(popup_, Point{20, 60}, record), kControlMenuPart);
  EXPECT_EQ(GetControl32BitValue(popup_), 4);
  EXPECT_EQ(GetControl32BitMaximum(popup_), 4);
}

TEST_F(PopupTracking, NoChoiceKeepsTheValueAndAnswersNoPart) {
  whenMenuOpens(0);
  EXPECT_EQ(TrackControl(popup_, Point{20, 60}, record), kControlNoPart);
  EXPECT_EQ(GetControl32BitValue(popup_), 2);
}

TEST_F(PopupTracking, ABevelButtonWithAMenuTakesTheItemAsItsMenuValue) {
  ControlRef bevel = nullptr;
  ASSERT_EQ(CreateBevelButtonControl(window_, &kBounds, kTitle, 0, 0, nullptr, 20000, 0, 0, &bevel), noErr);
  SetBevelButtonMenuValue(bevel, 1);
  EXPECT_EQ(TestControl(bevel, Point{20, 60}), kControlMenuPart);
  whenMenuOpens(2);
  EXPECT_EQ(TrackControl(bevel, Point{20, 60}, record), kControlMenuPart);
  SInt16 item = 0;
  GetBevelButtonMenuValue(bevel, &item);
  EXPECT_EQ(item, 2);
  DisposeControl(bevel);
}

}  // namespace
