// Line layout: breaking, blanks, returns, no-wrap, heights and spacing, slops, pen indents, and
// re-breaking after edits.
#include "platform/core/memory.h"
#include "textengine/txarrays.h"
#include "textengine/txinfo.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include "textsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Layout : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }

  // The offset at which each line begins. The empty line after a final return has no entry, so it
  // does not appear here.
  static std::vector<SInt32> lineStarts(TXHandle rec) {
    std::vector<SInt32> starts;
    for (SInt32 i = 0; i < TXCountLines(rec); ++i) starts.push_back(TXLines(rec)[i].lineStart);
    return starts;
  }
  // Reads only the first style entry, so it gives the line height only while the text has a single
  // style.
  static SInt32 lineHeight(TXHandle rec) { return TXStyles(rec)[0].style.runHeight; }
  // Applies the ruler fields chosen by mode to the whole text and lays it out again, so that
  // callers can read fresh line entries. A failed ASSERT leaves this helper, not the test that
  // called it.
  static void setRuler(TXHandle rec, const TXRuler& ruler, UInt32 mode) {
    ASSERT_EQ(_TXSetRulerRange(0, TXGetTextLength(rec), mode, &ruler, rec), noErr);
    ASSERT_EQ(TXCalText(rec), noErr);
  }

  CurrentWorld world_;
};

TEST_F(Layout, AWordLongerThanTheLineBreaksInsideIt) {
  TestRecord rec(WidthOf("mmmmm"));
  rec.setText("mmmmmmmmmmmm");
  EXPECT_EQ(lineStarts(rec), (std::vector<SInt32>{0, 5, 10}));
  EXPECT_EQ(RecordProblems(rec), "");
  // Even a line too narrow for one character takes one.
  TestRecord narrow(1);
  narrow.setText("abc");
  EXPECT_EQ(lineStarts(narrow), (std::vector<SInt32>{0, 1, 2}));
}

// A line of a long paragraph looks for its return only as far as its width reaches: with returns
// just before, at and after where the width runs out, and blanks and returns after a break, a
// run breaks as the same run cut after its first return does.
TEST_F(Layout, ABreakFindsTheReturnsAWholeScanFinds) {
  const std::string texts[] = {"one two three\rfour", "one two\r\rthree four five", "abcdefghij\rk",
                               "one   \r  two three", "one two   \r\r  three", "onetwothreefourfive six",
                               "\r\rone", "one two three four five six seven"};
  for (const std::string& text : texts) {
    // The shortest text has 5 characters, so a run starting at 4 still lies inside it.
    for (SInt32 runStart : {0, 2, 4}) {
      const size_t firstReturn = text.find('\r', size_t(runStart));
      // The cut keeps the return itself: in "one two three\rfour" the return is at 13 and the cut
      // at 14. Without a return the cut is the text's end and both calls get the same input.
      const SInt32 cut = firstReturn == std::string::npos ? SInt32(text.size()) : SInt32(firstReturn + 1);
      // Widths are 16.16 fixed point, so 0x10000 is one pixel. The shift binds tighter than the
      // comparison, and the loop goes up to 7 pixels beyond the full width, where the width no
      // longer forces a break.
      for (Fixed width = 0; width < Fixed(WidthOf(text) + 8) << 16; width += 0x10000) {
        Fixed left = width;
        Fixed cutLeft = width;
        SInt32 offset = 1;
        SInt32 cutOffset = 1;
        const SInt32 length = SInt32(text.size());
        // The two calls differ only in the end of the run, length or cut. Width and offset are
        // passed by pointer and changed, hence a separate pair for each call.
        EXPECT_EQ(_TXRomanLineBreak(text.data(), length, runStart, length, &left, &offset, nullptr),
                  _TXRomanLineBreak(text.data(), length, runStart, cut, &cutLeft, &cutOffset, nullptr));
        EXPECT_EQ(offset, cutOffset) << text << " from " << runStart << " in " << (width >> 16);
        EXPECT_EQ(left, cutLeft);
      }
    }
  }
}

TEST_F(Layout, TrailingBlanksStayOnTheLineTheyEnd) {
  TestRecord rec(WidthOf("one two") + 2);
  rec.setText("one two   three");
  // Seven characters of "one two" and three blanks put the next line at 10, although the blanks do
  // not fit in the 2 spare pixels.
  EXPECT_EQ(lineStarts(rec), (std::vector<SInt32>{0, 10}));
  EXPECT_EQ(TXLines(rec)[0].lineSlop, 2);  // the blanks do not count
  TXRuler right{};
  right.alignment = -1;
  setRuler(rec, right, kTXRulerAlignment);
  TXParaInfo info;
  _TXGetExtParaInfo(0, &info, rec);
  // Flush right puts the whole slop before the text, so the pen moves in by the same 2 pixels.
  EXPECT_EQ(_TXCalcPenIndent(&TXLines(rec)[0], &info.paraRuler, rec), 2);
}

TEST_F(Layout, WordsWrapAtTheLastBlankThatFits) {
  TestRecord rec(WidthOf("alpha beta ga"));
  rec.setText("alpha beta gamma delta");
  ASSERT_GE(TXCountLines(rec), 2);
  // The width has room for the start of "gamma", but the break goes back to the blank before it: 6
  // characters of "alpha " and 5 of "beta " make 11.
  EXPECT_EQ(TXLines(rec)[1].lineStart, 11);
}

TEST_F(Layout, AFinalReturnAddsAnEmptyLine) {
  TestRecord rec;
  rec.setText("abc");
  const SInt32 one = (*rec.rec())->destRect.bottom;
  EXPECT_EQ(one, lineHeight(rec));
  rec.setText("abc\r");
  // The empty last line has no entry in the line array; it shows only in the height, which
  // doubles.
  EXPECT_EQ(TXCountLines(rec), 1);
  EXPECT_EQ((*rec.rec())->destRect.bottom, 2 * one);
  rec.setText("ab\rcd");
  EXPECT_EQ(lineStarts(rec), (std::vector<SInt32>{0, 3}));
  // The ascent field also carries the paragraph-start flag, so code that wants the bare ascent
  // must mask it off.
  EXPECT_TRUE(TXLines(rec)[1].lineAscent & kTXParagraphStartBit);
  EXPECT_EQ(RecordProblems(rec), "");
}

TEST_F(Layout, NoWrapBreaksOnlyAtReturns) {
  TestRecord rec(30);
  ASSERT_EQ(TXInstallCrOnlyHook(rec), noErr);
  rec.setText("a long line that never wraps\rsecond");
  // The return is at 28 and belongs to the line it ends, so the second line starts at 29.
  EXPECT_EQ(lineStarts(rec), (std::vector<SInt32>{0, 29}));
  // The text is far wider than 30 pixels, yet the slop stays at 0 and does not go negative.
  EXPECT_EQ(TXLines(rec)[0].lineSlop, 0);
}

TEST_F(Layout, SpacingAddsToTheLines) {
  TestRecord rec;
  rec.setText("first\rsecond");
  const SInt32 h = lineHeight(rec);
  TXRuler spaced{};
  spaced.lineSpacing = 0x8000;  // half a line more
  spaced.spaceBefore = IntToFixed(3);
  spaced.spaceAfter = IntToFixed(5) + 0x8000;  // 5.5 rounds to 6
  setRuler(rec, spaced, kTXRulerLineSpacing | kTXRulerSpaceBefore | kTXRulerSpaceAfter);
  // h * 0x8000 is half of h in fixed point. With h = 15 that is 7.5, rounded to 8, so the line
  // would be 15 + 8 + 3 + 6 = 32 high.
  const SInt32 expected = h + FixRound(Fixed(h * 0x8000)) + 3 + 6;
  EXPECT_EQ(TXGetHeight(0, 1, rec), expected);
  EXPECT_EQ(TXGetHeight(1, 2, rec), expected);
  EXPECT_EQ((*rec.rec())->destRect.bottom, 2 * expected);
  // Only the space before goes into the ascent; the extra line spacing and the space after do not.
  // The mask removes the paragraph-start bit.
  EXPECT_EQ(TXLines(rec)[0].lineAscent & 0x7FFF, TXStyles(rec)[0].style.runAscent + 3);
}

TEST_F(Layout, BaselineShiftRaisesTheLine) {
  TestRecord rec;
  rec.setText("up and down");
  const SInt32 h = lineHeight(rec);
  TXStyleAttributes raised{};
  raised.tsBaselineShift = 4;
  ASSERT_EQ(_TXSetStyleRange(0, 2, kTXCopyBaselineShift, &raised, rec), noErr);
  ASSERT_EQ(TXCalText(rec), noErr);
  // Only two characters are raised, but the line as a whole has to grow by the shift to hold them.
  EXPECT_EQ(TXGetHeight(0, 1, rec), h + 4);
}

TEST_F(Layout, FullJustificationLeavesTheLastLineAlone) {
  TestRecord rec(WidthOf("aa bb cc") + 9);
  rec.setText("aa bb cc dd ee ff");
  TXRuler full{};
  full.alignment = 2;
  setRuler(rec, full, kTXRulerAlignment);
  ASSERT_GE(TXCountLines(rec), 2);
  ASSERT_EQ(TXLines(rec)[1].lineStart, 9);
  // Copied by value, so the checks below do not depend on the record's line array staying where it
  // is.
  const TXLineEntry first = TXLines(rec)[0];
  EXPECT_GT(first.lineSlop, 0);
  // The slop is shared by the two blanks inside "aa bb cc"; the blank at the break gets none. A
  // slop of 9 gives 4.5, or 0x48000. The second shift by 16 needs 64 bits, since 9 << 32 does not
  // fit in 32.
  EXPECT_EQ(first.lineJustStep, Fixed((SInt64(IntToFixed(first.lineSlop)) << 16) / IntToFixed(2)));
  EXPECT_EQ(TXLines(rec)[TXCountLines(rec) - 1].lineJustStep, 0);
  TXParaInfo info;
  _TXGetExtParaInfo(0, &info, rec);
  // The blanks have taken up the slop, so nothing is left to move the pen.
  EXPECT_EQ(_TXCalcPenIndent(&first, &info.paraRuler, rec), 0);
}

TEST_F(Layout, IndentsNarrowTheLineAndMoveThePen) {
  TestRecord rec(WidthOf("abcdefgh") + 20);
  rec.setText("abcdefgh");
  EXPECT_EQ(TXCountLines(rec), 1);
  TXRuler indented{};
  indented.leftIndent = IntToFixed(10);
  // The first line loses 10 + 11 = 21 pixels where only 20 were spare. One pixel is missing, so
  // "h" goes to a second line that starts at 7.
  indented.firstLineIndent = IntToFixed(11);
  indented.alignment = 1;
  setRuler(rec, indented, kTXRulerLeftIndent | kTXRulerFirstLineIndent | kTXRulerAlignment);
  EXPECT_EQ(TXCountLines(rec), 2);
  TXParaInfo info;
  _TXGetExtParaInfo(0, &info, rec);
  const TXLineEntry second = TXLines(rec)[1];
  EXPECT_EQ(second.lineStart, 7);
  // The first-line indent does not apply here: the pen is at the left indent of 10 plus half the
  // slop, as the text is centered. The sum is rounded once, at the end.
  EXPECT_EQ(_TXCalcPenIndent(&second, &info.paraRuler, rec), FixRound(IntToFixed(10) + IntToFixed(second.lineSlop) / 2));

  // Automatic indentation of script lines.
  indented.alignment = -2;
  setRuler(rec, indented, kTXRulerAlignment);
  (*rec.rec())->refCon |= kTXRefConAutoIndent;
  ASSERT_EQ(TXSetUserInfo(fourcc("TSIZ"), 2, rec), noErr);
  ASSERT_EQ(TXSetUserInfo(fourcc("EMSP"), 3, rec), noErr);
  // Written by hand after the last layout. With a tab size of 2, level 4 and 3 pixels a blank, the
  // pen stands at 10 + 2 * 4 * 3 = 34.
  TXLines(rec)[1].lineIndentLevel = 4;
  _TXGetExtParaInfo(0, &info, rec);
  EXPECT_EQ(_TXCalcPenIndent(&TXLines(rec)[1], &info.paraRuler, rec), 10 + 2 * 4 * 3);
}

TEST_F(Layout, MeasuringRecordsTheWidestParagraph) {
  TestRecord rec(40);
  (*rec.rec())->flags |= flagMeasureWidth;
  rec.setText("short\ra much longer paragraph\rmid");
  // The text wraps at 40, but the width recorded is that of the unwrapped paragraph, its return
  // included. The flag is set before the text so that the layout sees it.
  EXPECT_EQ((*rec.rec())->maxLineWidth, UInt32(WidthOf("a much longer paragraph\r")));
}

TEST_F(Layout, ScriptFieldsKeepTheirWidestLine) {
  TestRecord rec(400);
  const UInt32 zero = 0;
  // The property is put in place, with value 0, before any text. A width found there later must
  // therefore come from the layout.
  ASSERT_EQ(TXSetProperty(fourcc("JOVR"), fourcc("scri"), 4, &zero, rec), noErr);
  rec.setText("ab\rabcdef\rabc");
  UInt32 widest = 0;
  ASSERT_EQ(TXGetProperty(fourcc("JOVR"), fourcc("scri"), 4, nullptr, &widest, rec), noErr);
  EXPECT_EQ(widest, UInt32(WidthOf("abcdef\r")));
}

// Layout tells the script-field indenter which lines changed.
SInt32 indentedFirst = -1, indentedLast = -1;
// Installed below as a bare address with no room for test data, which is why it reports through
// file-level variables.
void noteIndent(SInt32 first, SInt32 last, TXHandle) {
  indentedFirst = first;
  indentedLast = last;
}

TEST_F(Layout, ReBreakingAfterAnEditMatchesALayoutFromScratch) {
  TestRecord rec(WidthOf("the quick brown"));
  rec.setText("the quick brown fox jumps over the lazy dog\rand then some more words\rend");
  // Installed after the first layout, so the range noted is that of the re-break and not of
  // setText.
  ASSERT_EQ(TXSetUserInfo(fourcc("NDNT"), uintptr_t(&noteIndent), rec), noErr);
  const SInt32 linesBefore = TXCountLines(rec);
  ASSERT_EQ(_TXInsertText(4, "very ", 5, rec), noErr);
  // The five inserted bytes span offsets 4 to 9. _TXRecalBreaks takes these lines and writes back
  // the range it re-broke, which _TXRecalSlops then needs; the breaks have to be settled first.
  SInt32 first = TXOffsetToLine(4, rec), last = TXOffsetToLine(9, rec);
  ASSERT_EQ(_TXRecalBreaks(&first, &last, rec), noErr);
  _TXRecalSlops(first, last, rec);
  EXPECT_EQ(indentedFirst, first);
  EXPECT_EQ(indentedLast, last);
  EXPECT_LT(last, TXCountLines(rec) - 1);  // the re-break stopped before the end
  EXPECT_EQ(RecordProblems(rec), "");
  EXPECT_EQ(LayoutDifference(rec), "");
  EXPECT_GE(TXCountLines(rec), linesBefore);

  ASSERT_EQ(_TXDeleteRange(2, 30, rec), noErr);
  // The deleted text spanned several lines. Its remains meet at offset 2, so the line there is
  // enough as a starting range.
  first = last = TXOffsetToLine(2, rec);
  ASSERT_EQ(_TXRecalBreaks(&first, &last, rec), noErr);
  _TXRecalSlops(first, last, rec);
  EXPECT_EQ(RecordProblems(rec), "");
  EXPECT_EQ(LayoutDifference(rec), "");
}

}  // namespace

namespace {

class LineRanges : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  CurrentWorld world_;
};

TEST_F(LineRanges, ExtendToLineBoundaries) {
  TestRecord rec(WidthOf("mmmmm"));
  rec.setText("mmmmmmmmmmmm");  // lines 0-5, 5-10, 10-12
  SInt32 start = 6, end = 7;
  _TXExtendToLineBoundaries(&start, &end, rec);
  EXPECT_EQ(start, 5);
  // The end moves to the last offset inside the line, 9, and not to 10, where the next line
  // starts. For the last line, 10-12, that is 11.
  EXPECT_EQ(end, 9);
  start = 2, end = 11;
  _TXExtendToLineBoundaries(&start, &end, rec);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 11);
}

}  // namespace

namespace {

class Objects : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  CurrentWorld world_;
};

TEST_F(Objects, AnObjectWiderThanTheLineStandsAloneEvenWithoutWrap) {
  // Taken before the inner block, whose end destroys both records. The count at the bottom then
  // shows whether objects, data and line arrays were all given back.
  const long before = LiveHandleCount();
  {
    TestRecord rec(WidthOf("abcdef") + 10);
    ASSERT_EQ(TXInstallCrOnlyHook(rec), noErr);
    rec.setText("abcdefghijklmnop");
    ASSERT_EQ(TXCountLines(rec), 1);
    // An object at offset 3, 40 high and 200 wide, in a line with room for little more than six
    // characters.
    AttachObject(rec, 3, 40, 200);
    ASSERT_EQ(TXCalText(rec), noErr);
    // The object begins a line of its own (a line takes at least one byte), the text goes on after it.
    ASSERT_EQ(TXCountLines(rec), 3);
    EXPECT_EQ(TXLines(rec)[1].lineStart, 3);
    EXPECT_EQ(TXLines(rec)[2].lineStart, 4);
    EXPECT_EQ(TXLines(rec)[1].lineAscent & 0x7FFF, 40);
    EXPECT_EQ(RecordProblems(rec), "");
    // A narrow object fits the room and stays on the line.
    TestRecord wide(400);
    wide.setText("abc");
    AttachObject(wide, 1, 10, 8);
    ASSERT_EQ(TXCalText(wide), noErr);
    EXPECT_EQ(TXCountLines(wide), 1);
    // The object adds a byte of its own, so the three letters still count in full beside its 8
    // pixels.
    EXPECT_EQ(TXLines(wide)[0].lineSlop, 400 - WidthOf("abc") - 8);
    // Deleting the object's byte frees it with its data.
    ASSERT_EQ(_TXDeleteRange(1, 2, wide), noErr);
    // Only the closing entry is left, known by its null hNext.
    EXPECT_EQ((**(*wide.rec())->hObjectList).hNext, nullptr);
    EXPECT_EQ(RecordProblems(wide), "");
  }
  EXPECT_EQ(LiveHandleCount(), before);
}

}  // namespace
