// Field geometry in numbers: margins, text rectangles, scroll-bar and ruler rectangles, and the
// scroll range a text record gives.
#include <gtest/gtest.h>

#include <string>

#include "fields/fieldgeometry.h"
#include "platform/core/memory.h"
#include "shell/fieldflags.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "tests/fields/fieldtesting.h"
#include "textengine/txgeometry.h"
#include "textengine/txrecord.h"
#include "values/objectpredicates.h"

namespace {

// Checks the numbers that place a field's text, scroll bar and ruler, from plain spots up to live
// text records. The table test computes everything from a spot in memory, with no window or
// record. The later tests put a record over the same rectangles, shift its destination rectangle
// and let recalcfldscroll turn the shift into a scroll value, a maximum and a page. That call also
// sets the pins read by pintop and pinbot, which outlive the call and so carry over between tests.
// The bar width of 15 behind the expected numbers comes from the base fixture.
struct geometrycase {
  std::string name;
  SInt16 style;
  UInt32 flags;
  UInt8 options;
  SInt16 tool;
  SInt16 margins[4];
  LongRect dest, view;
  Rect bar, ruler;
};

// In the table kWide adds 3 to the top margin, 5 to the left and 3 to the right. kNoWrap adds 1 to
// the right margin, yet the text rectangle then runs to the view's right edge, 204.
constexpr UInt32 kWide = 0x20, kNoWrap = 0x800;

class FieldGeometry : public FieldTest {};

TEST_F(FieldGeometry, RectanglesFromTheSpotAlone) {
  const geometrycase cases[] = {
      {"scrolling", 301, 0, 0, toolbrowse, {1, 3, 1, 18}, {22, 24, 120, 201}, {21, 21, 119, 204},
       {20, 205, 120, 220}, {0, 0, 0, 0}},
      {"ruler", 301, 0, optionruler, toolbrowse, {1, 3, 1, 18}, {53, 24, 120, 201}, {52, 21, 119, 204},
       {51, 205, 120, 220}, {20, 20, 51, 220}},
      {"wide", 301, kWide, 0, toolbrowse, {4, 8, 1, 21}, {25, 29, 120, 198}, {21, 21, 119, 204},
       {20, 205, 120, 220}, {0, 0, 0, 0}},
      {"nowrap", 301, kNoWrap, 0, toolbrowse, {1, 3, 1, 19}, {22, 24, 120, 204}, {21, 21, 119, 204},
       {20, 205, 120, 220}, {0, 0, 0, 0}},
      {"plain", 300, 0, 0, toolbrowse, {1, 3, 1, 3}, {22, 24, 120, 216}, {21, 21, 119, 219},
       {20, 205, 120, 220}, {0, 0, 0, 0}},
      {"list", 302, 0, 0, toolbrowse, {-1, 3, 3, 3}, {22, 24, 120, 216}, {21, 21, 119, 219},
       {20, 205, 120, 220}, {0, 0, 0, 0}},
      {"scrolling list edited", 303, 0, 0, tooltext, {-1, 3, 3, 18}, {20, 24, 118, 201}, {21, 21, 119, 204},
       {20, 205, 120, 220}, {0, 0, 0, 0}},
  };
  for (const geometrycase& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before anything is measured: the last case is expected under the text tool, the others
    // under the browse tool.
    mainglobals.current.tool = c.tool;
    spot s = fieldspot(c.style, Rect{20, 20, 120, 220});
    s.flags |= c.flags;
    s.display[displayoptions] = c.options;
    SInt16 margins[4] = {};
    fldmargins(&s, margins);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(margins[i], c.margins[i]) << i;
    LongRect dest{}, view{};
    // Both rectangles start from the field inset by one pixel, 21 to 219 across. A right margin of
    // 18 puts the text edge at 219 - 18 = 201, and the 15-pixel bar puts the view edge at 204. The
    // ruler is 31 high and moves the text, view and bar tops down by that much, so 22 becomes 53.
    ldestview(&s, &dest, &view);
    expectrect(dest, c.dest);
    expectrect(view, c.view);
    Rect bar{}, ruler{};
    controlrect(&s, &bar);
    rulercontrolrect(&s, &ruler);
    expectrect(bar, c.bar);
    expectrect(ruler, c.ruler);
  }
}

// Code 1 gives the small bar of 11 and code 2 no bar, which leaves a right margin of 3 instead of
// 18. The long rectangles keep a scroll of 70000 whole, while the 16-bit ones use its low word,
// 70000 - 65536 = 4464, counted from 21 and not from 22.
TEST_F(FieldGeometry, BarSizeCodesAndTheStoredScroll) {
  spot s = fieldspot(301, Rect{20, 20, 120, 220});
  s.display[displayscrollbar] = 1;
  EXPECT_EQ(fieldbarwidth(&s), 11);
  s.display[displayscrollbar] = 2;
  EXPECT_EQ(fieldbarwidth(&s), 0);
  SInt16 margins[4] = {};
  fldmargins(&s, margins);
  EXPECT_EQ(margins[3], 3);
  s.display[displayscrollbar] = 0;
  setfieldscroll(&s, 70000);
  LongRect dest{}, view{};
  ldestview(&s, &dest, &view);
  EXPECT_EQ(dest.top, 22 - 70000);
  Rect d16{}, v16{};
  destview(&s, &d16, &v16);
  EXPECT_EQ(d16.top, 21 - (70000 & 0xFFFF));
}

// The text starts 7 pixels too low, at 29, and must come back to 22. The outputs start at -1 so
// that a value left unwritten cannot pass for 0. The page is the distance between the pins, 118 -
// 22 = 96.
TEST_F(FieldGeometry, ShortTextHasNoRangeAndStartsAtTheTopLimit) {
  Handle list = spotlist({fieldspot(301, Rect{20, 20, 120, 220})});
  TXHandle rec = textrecord(list, 0, "short");
  LongRect dest{};
  TXGetDestRect(&dest, rec);
  TXOffsetLongRect(&dest, 0, 7);
  TXSetDestRect(&dest, rec);
  SInt32 value = -1, minimum = -1, maximum = -1, page = -1;
  EXPECT_EQ(recalcfldscroll(list, 0, rec, 0, 1, &value, &minimum, &maximum, &page), 0);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(maximum, 0);
  EXPECT_EQ(page, 96);
  TXGetDestRect(&dest, rec);
  EXPECT_EQ(dest.top, 22);
  EXPECT_EQ(pintop(), 22);
  EXPECT_EQ(pinbot(), 118);
  TXDispose(rec);
  DisposeHandle(list);
}

TEST_F(FieldGeometry, LongTextScrollsAndStoresItsValue) {
  Handle list = spotlist({fieldspot(301, Rect{20, 20, 120, 220})});
  TXHandle rec = textrecord(list, 0, longtext(40));
  LongRect dest{};
  TXGetDestRect(&dest, rec);
  const SInt32 content = dest.bottom - dest.top;
  // Without text taller than the page there would be no range, and the checks below would mean
  // nothing.
  ASSERT_GT(content, 96);
  // Moving the top from 22 to -8 is a scroll of 30, the value expected back and in the spot.
  TXOffsetLongRect(&dest, 0, -30);
  TXSetDestRect(&dest, rec);
  SInt32 value = 0, maximum = 0;
  EXPECT_EQ(recalcfldscroll(list, 0, rec, 0, 1, &value, nullptr, &maximum, nullptr), 1);
  EXPECT_EQ(value, 30);
  EXPECT_EQ(maximum, content - 96);
  EXPECT_EQ(getfieldscroll(&recordsof<spot>(list)[0]), 30);
  // Past the end the text is pinned to the bottom limit.
  TXGetDestRect(&dest, rec);
  TXOffsetLongRect(&dest, 0, -100000);
  TXSetDestRect(&dest, rec);
  recalcfldscroll(list, 0, rec, 0, 1, &value, nullptr, &maximum, nullptr);
  EXPECT_EQ(value, maximum);
  TXDispose(rec);
  DisposeHandle(list);
}

TEST_F(FieldGeometry, ARecordWithoutABarOnlyGetsItsRectanglesAndKeepsThePins) {
  Handle list = spotlist({fieldspot(300, Rect{50, 50, 90, 150})});
  TXHandle rec = textrecord(list, 0, "x");
  SetScrollBarFlag(rec, 0);
  // The pins hold whatever an earlier call left, so the test compares with this reading and not
  // with a fixed number.
  const SInt32 top = pintop();
  EXPECT_EQ(recalcfldscroll(list, 0, rec, 0, 1, nullptr, nullptr, nullptr, nullptr), 0);
  LongRect view{};
  TXGetViewRect(&view, rec);
  expectrect(view, LongRect{51, 51, 89, 149});
  EXPECT_EQ(pintop(), top);
  TXDispose(rec);
  DisposeHandle(list);
}

}  // namespace
