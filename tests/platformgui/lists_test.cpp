// A list's vertical scroll bar in a real window: shown with the list's drawing, its range following
// the rows, moving with the view, and a press in its arrows and page areas scrolling the list.
#include "platform/gui/lists.h"

#include "platform/gui/controlparts.h"
#include "tests/platformgui/windowsupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Rows of 10 pixels, ten of them in a view 100 wide; the bar stands at 100..115.
constexpr Rect kView{0, 0, 100, 100};

class ListBar : public ::testing::Test {
 protected:
  void make(Boolean drawIt, SInt16 rows) {
    const Rect none{0, 0, 0, 1};
    list_ = LNew(&kView, &none, Point{10, 100}, 0, window_.ref(), drawIt, false, false, true);
    ASSERT_NE(list_, nullptr);
    LAddRow(rows, 0, list_);
    bar_ = GetListVerticalScrollBar(list_);
    ASSERT_NE(bar_, nullptr);
  }
  void TearDown() override { LDispose(list_); }

  // A point of the bar's middle column over the part, found the way a press finds it.
  std::optional<Point> pointover(SInt16 part) const {
    Rect b{};
    GetControlBounds(bar_, &b);
    const SInt16 h = SInt16((b.left + b.right) / 2);
    for (SInt16 v = b.top; v < b.bottom; ++v)
      if (TestControl(bar_, Point{v, h}) == part) return Point{v, h};
    return std::nullopt;
  }
  SInt16 top() const { return (*list_)->visible.top; }

  TestWindow window_{Rect{50, 50, 150, 250}};
  ListHandle list_ = nullptr;
  ControlRef bar_ = nullptr;
};

TEST_F(ListBar, TheBarShowsWithTheListsDrawingAndStandsAtTheViewsRight) {
  make(true, 3);
  EXPECT_TRUE(IsControlVisible(bar_)) << "a list drawn from the start";
  Rect b{};
  GetControlBounds(bar_, &b);
  EXPECT_EQ(b.top, kView.top);
  EXPECT_EQ(b.bottom, kView.bottom);
  EXPECT_EQ(b.left, kView.right);
  EXPECT_EQ(b.right, kView.right + 15);
  LDispose(list_);
  make(false, 3);
  EXPECT_FALSE(IsControlVisible(bar_)) << "a list filled before it is drawn";
  LSetDrawingMode(true, list_);
  EXPECT_TRUE(IsControlVisible(bar_));
  LSetDrawingMode(false, list_);
  EXPECT_TRUE(IsControlVisible(bar_)) << "drawing off only brackets a change";
  const Rect moved{20, 30, 80, 130};
  SetListViewBounds(list_, &moved);
  GetControlBounds(bar_, &b);
  EXPECT_EQ(b.top, 20);
  EXPECT_EQ(b.bottom, 80);
  EXPECT_EQ(b.left, 130);
}

TEST_F(ListBar, TheRangeFollowsTheRows) {
  make(true, 3);
  EXPECT_EQ(GetControl32BitMaximum(bar_), 0) << "three rows fit";
  LAddRow(27, 3, list_);
  EXPECT_EQ(GetControl32BitMaximum(bar_), 20) << "thirty rows, ten in view";
  EXPECT_EQ(GetControlViewSize(bar_), 10);
  LScroll(0, 100, list_);
  EXPECT_EQ(top(), 20);
  EXPECT_EQ(GetControl32BitValue(bar_), 20);
  LDelRow(26, 4, list_);
  EXPECT_EQ(GetControl32BitMaximum(bar_), 0);
  EXPECT_EQ(GetControl32BitValue(bar_), 0);
}

TEST_F(ListBar, APressInTheBarScrollsTheListAndSelectsNothing) {
  make(true, 30);
  struct press {
    SInt16 part;
    SInt16 top;
  };
  // The button is already up, so each press takes one step of its part.
  const press presses[] = {
      {kControlDownButtonPart, 1},
      {kControlPageDownPart, 10},  // a page is the rows in view less one
      {kControlPageDownPart, 19},
      {kControlUpButtonPart, 18},
      {kControlPageUpPart, 9},
  };
  for (const press& p : presses) {
    const std::optional<Point> at = pointover(p.part);
    ASSERT_TRUE(at.has_value()) << "no point over part " << p.part;
    EXPECT_FALSE(LClick(*at, 0, list_));
    EXPECT_EQ(top(), p.top) << "part " << p.part;
    EXPECT_EQ(GetControl32BitValue(bar_), p.top);
  }
  Cell selected{0, 0};
  EXPECT_FALSE(LGetSelect(true, &selected, list_));
  EXPECT_EQ(LLastClick(list_).v, -1) << "no row was clicked";
}

}  // namespace
