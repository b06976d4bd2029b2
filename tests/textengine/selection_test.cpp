// Hit testing and the selection: points above and below the text, the point after a final
// return, the arrow keys with shift, option and command, and the line, paragraph and word finds.
#include "editsupport.h"

#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/txarrays.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"
#include "textengine/txlayout.h"

#include "textsupport.h"

#include <gtest/gtest.h>

namespace {

class Selection : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
};

TEST_F(Selection, PointsAboveAndBelowTheTextPinToItsEnds) {
  EditRecord rec("abc\rdef");
  SInt8 edge = 5;
  LongPoint above{-3, 50};
  EXPECT_EQ(TXGetOffset(&above, &edge, rec), 0);
  EXPECT_EQ(edge, 0);
  LongPoint below{99, 0};
  EXPECT_EQ(TXGetOffset(&below, &edge, rec), 7);
  EXPECT_EQ(edge, -1);
  // Right of a line ending in a return: before the return.
  LongPoint right{2, 190};
  EXPECT_EQ(TXGetOffset(&right, &edge, rec), 3);
  // Points map back to the offsets whose caret they are.
  for (SInt32 offset = 0; offset <= 7; ++offset) {
    LongPoint p{};
    TXGetPoint(offset, 1, &p, nullptr, rec);
    if (offset == 3) continue;  // the end of line 1 is before the return, the same point as offset 3
    EXPECT_EQ(TXGetOffset(&p, &edge, rec), offset);
  }
}

TEST_F(Selection, ThePointAfterAFinalReturnIsALineLowerAtTheAlignment) {
  EditRecord rec("ab\r");
  LongPoint last{}, end{};
  SInt16 height = 0;
  TXGetPoint(0, 1, &last, &height, rec);
  TXGetPoint(3, 1, &end, nullptr, rec);
  EXPECT_EQ(end.v, last.v + height);
  EXPECT_EQ(end.h, 0);
  TXRuler centred{};
  centred.alignment = 1;
  ASSERT_EQ(_TXSetRulerRange(0, 3, kTXRulerAlignment, &centred, rec), noErr);
  ASSERT_EQ(TXCalText(rec), noErr);
  TXGetPoint(3, 1, &end, nullptr, rec);
  EXPECT_EQ(end.h, 100);
}

TEST_F(Selection, ArrowKeysMoveAndExtend) {
  struct Case {
    SInt32 start, end;
    bool anchorAtEnd;
    SInt16 key;
    UInt16 modifiers;
    SInt32 newStart, newEnd;
    bool newAnchorAtEnd;
  };
  const Case cases[] = {
      {5, 9, false, 28, kTXShiftKey, 5, 8, false},
      {5, 5, false, 28, kTXShiftKey, 4, 5, true},
      {4, 5, true, 29, kTXShiftKey, 5, 5, false},
      {5, 9, false, 29, kTXOptionKey, 9, 9, false},   // a range collapses, no word move
      {5, 9, false, 28, kTXCommandKey, 5, 5, false},
      {5, 5, false, 28, kTXOptionKey | kTXCommandKey, 5, 5, false},
      {8, 8, false, 28, kTXOptionKey, 6, 6, false},   // to the word start
      {1, 1, false, 29, kTXOptionKey, 5, 5, false},   // to the word end
      {7, 7, false, 28, kTXCommandKey, 0, 0, false},
      {0, 0, false, 31, kTXCommandKey, 11, 11, false},
      {0, 0, false, 28, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    EditRecord rec("hello world");
    TXSetSelection(c.anchorAtEnd ? c.end : c.start, c.anchorAtEnd ? c.start : c.end, rec);
    TXKey(c.key, c.modifiers, rec);
    EXPECT_EQ(rec.selection(), std::make_pair(c.newStart, c.newEnd)) << c.start << "-" << c.end << " key " << c.key;
    EXPECT_EQ(bool((*TXHandle(rec))->flags & flagAnchorAtEnd), c.newAnchorAtEnd);
  }
}

TEST_F(Selection, UpAndDownKeepTheHorizontalPosition) {
  EditRecord rec("abcdef\rabcdef\rab");
  TXSetSelection(3, 3, rec);
  TXKey(31, 0, rec);
  EXPECT_EQ(rec.selection(), std::make_pair(10, 10));
  TXKey(31, 0, rec);
  EXPECT_EQ(rec.selection().first, 16);  // the short last line: its end
  TXKey(30, 0, rec);
  TXKey(30, 0, rec);
  EXPECT_EQ(rec.selection().first, 2);
}

TEST_F(Selection, LinesParagraphsAndWords) {
  EditRecord rec("one two\rthree", 0, 200);
  SInt32 s = 0, e = 0;
  TXFindParagraph(8, 0, &s, &e, rec);  // just after the return, trailing edge: the first paragraph
  EXPECT_EQ(std::make_pair(s, e), std::make_pair(0, 8));
  TXFindParagraph(8, -1, &s, &e, rec);
  EXPECT_EQ(std::make_pair(s, e), std::make_pair(8, 13));
  TXFindWord(5, -1, &s, &e, rec);
  EXPECT_EQ(std::make_pair(s, e), std::make_pair(4, 7));
  TXFindLine(8, 0, &s, &e, rec);
  EXPECT_EQ(std::make_pair(s, e), std::make_pair(0, 8));
  EXPECT_EQ(TXCharType(3, rec) & 0x0F00, 0x300);
  EXPECT_EQ(TXCharType(-1, rec), 0);
  EXPECT_EQ(TXCharByte(1, rec), 0);
}

TEST_F(Selection, SettingTheSameSelectionOnlyChangesTheAnchor) {
  EditRecord rec("hello");
  TXSetSelection(1, 3, rec);
  (*TXHandle(rec))->clickCount = 2;
  TXSetSelection(3, 1, rec);
  EXPECT_EQ(rec.selection(), std::make_pair(1, 3));
  EXPECT_TRUE((*TXHandle(rec))->flags & flagAnchorAtEnd);
  EXPECT_EQ((*TXHandle(rec))->clickCount, 2);
  TXSetSelection(-5, 99, rec);
  EXPECT_EQ(rec.selection(), std::make_pair(0, 5));
}

}  // namespace
