// Tab stops in field text: advances, positions and clicks over tabs, line breaks at tabs, and
// installing and removing the hooks.
#include <gtest/gtest.h>

#include <string>

#include "fields/tabhooks.h"
#include "fields/tabwidth.h"
#include "shell/globals.h"
#include "store/fieldtext.h"
#include "store/objectrecords.h"
#include "tests/fields/fieldtesting.h"
#include "textengine/editing/txselection.h"
#include "textengine/txinfo.h"
#include "textengine/txrecord.h"

namespace {

TEST(TabAdvance, ReachesTheNextStopAndAWholeWidthFromAStop) {
  struct row {
    SInt32 p, width, advance;
  };
  for (const row& r : {row{10, 36, 26}, row{36, 36, 36}, row{0, 36, 36}, row{40, 0, 32}, row{5, 8, 3}})
    EXPECT_EQ(TabAdvance(r.p, r.width), r.advance) << r.p << " " << r.width;
}

class TabHooks : public FieldTest {
 protected:
  TXHandle record(const std::string& text, SInt16 right = 300) {
    spot s = fieldspot(styletextfield, Rect{10, 10, 200, right});
    s.flags |= spotflagtabs;
    spots = spotlist({s});
    openwindow(spots);
    return textrecord(spots, 0, text);
  }
  void TearDown() override {
    if (spots) releaselist(spots);
    FieldTest::TearDown();
  }
  static SInt32 h(SInt32 offset, TXHandle rec) {
    LongPoint at{};
    SInt16 height = 0;
    TXGetPoint(offset, 0, &at, &height, rec);
    return at.h;
  }
  Handle spots = nullptr;
};

TEST_F(TabHooks, ATabJumpsToTheNextStopAndAClickOnItsRightHalfGivesTheOffsetAfterIt) {
  TXHandle rec = record("ab\tc\td");
  ASSERT_TRUE(TXIsTabHooks(rec));
  EXPECT_EQ(TXGetTabSize(rec), 36);
  const SInt32 left = h(0, rec);
  EXPECT_EQ(h(3, rec) - left, 36);
  EXPECT_EQ(h(5, rec) - left, 72);

  LongPoint at{};
  SInt16 height = 0;
  TXGetPoint(2, 0, &at, &height, rec);
  const SInt32 tabstart = at.h;
  SInt8 edge = 0;
  at.v += 2;
  at.h = left + 34;  // right half of the tab's space
  EXPECT_EQ(TXGetOffset(&at, &edge, rec), 3);
  at.h = tabstart + 2;  // left half
  EXPECT_EQ(TXGetOffset(&at, &edge, rec), 2);
}

TEST_F(TabHooks, ALineWhoseTabPassesTheRightEdgeBreaksRightAfterIt) {
  TXHandle rec = record("aaaa\tbbbb\tcccc", 100);
  const SInt32 room = 100 - 10;
  ASSERT_LT(room, 3 * 36);
  // "aaaa<tab>" reaches 36, "bbbb<tab>" 72: the third stop at 108 lies past the edge.
  EXPECT_EQ(TXOffsetToLine(9, rec), 0);
  EXPECT_EQ(TXOffsetToLine(10, rec), 1);
}

TEST_F(TabHooks, RemovingTheHooksDropsTheWidthAndTheFlag) {
  TXHandle rec = record("a\tb");
  TXSetTabSize(48, rec);
  EXPECT_EQ(TXGetTabSize(rec), 48);
  ASSERT_EQ(TXRemoveTabHooks(rec), noErr);
  EXPECT_FALSE(TXIsTabHooks(rec));
  EXPECT_EQ(TXGetTabSize(rec), 36);
  SInt32 size = 0;
  UInt32 flag = 0;
  EXPECT_NE(TXGetProperty(fourcc("JOVR"), fourcc("tabs"), sizeof flag, &size, &flag, rec), noErr);
}

}  // namespace
