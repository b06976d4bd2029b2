// Text records: creation, disposal, replacing the text, feature switches and lookups.
#include "platform/core/memory.h"
#include "platform/gui/draw/text.h"
#include "textengine/txarrays.h"
#include "textengine/txgeometry.h"
#include "textengine/txlayout.h"
#include "textengine/txmemory.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include "textsupport.h"

#include <gtest/gtest.h>

namespace {

class Record : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  CurrentWorld world_;
};

TEST_F(Record, NewRecordIsOneEmptyLineInThePortsFont) {
  EXPECT_EQ(TXVersion(), 0x02006003u);
  TestRecord rec;
  EXPECT_EQ(TXCountLines(rec), 1);
  EXPECT_EQ(TXGetTextLength(rec), 0);
  SInt32 start = -1, end = -1;
  TXGetSelection(&start, &end, rec);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 0);
  EXPECT_EQ(TXCountRuns(rec), 1);
  EXPECT_EQ(TXCountParaRuns(rec), 1);
  FontInfo info;
  ASSERT_EQ(FetchFontInfo(3, 12, 0, &info), noErr);
  const TXStyleAttributes& first = TXStyles(rec)[0].style;
  EXPECT_EQ(first.tsFont, 3);
  EXPECT_EQ(first.tsSize, 12);
  EXPECT_EQ(first.runAscent, info.ascent);
  EXPECT_EQ(first.runHeight, info.ascent + info.descent + info.leading);
  EXPECT_EQ(first.tsTransferMode, 1);
  EXPECT_EQ(first.tsBackColor.red, 0xFFFF);
  LongRect dest;
  TXGetDestRect(&dest, rec);
  EXPECT_EQ(dest.bottom - dest.top, first.runHeight);
  EXPECT_EQ(TXRulers(rec)[0].ruler.direction, 1);
  EXPECT_EQ(RecordProblems(rec), "");
}

TEST_F(Record, DisposeReleasesEveryBlock) {
  const long before = LiveHandleCount();
  {
    TestRecord rec;
    rec.setText("some text\rand more");
  }
  EXPECT_EQ(LiveHandleCount(), before);
  TXDispose(nullptr);
}

TEST_F(Record, FailedCreationLeavesNothingAllocated) {
  const long before = LiveHandleCount();
  const LongRect r{0, 0, 0, 100};
  for (long allowed = 0; allowed < 12; ++allowed) {
    TXHandle rec = reinterpret_cast<TXHandle>(1);
    SimulateMemoryShortage(allowed);
    const OSErr err = TXNew(&r, &r, 0, &rec);
    SimulateMemoryShortage(-1);
    if (err == noErr) {
      TXDispose(rec);
      continue;
    }
    EXPECT_EQ(err, memFullErr);
    EXPECT_EQ(rec, nullptr);
    EXPECT_EQ(LiveHandleCount(), before) << allowed;
  }
}

TEST_F(Record, FeatureFlagReportsTheBitBeforeTheCall) {
  TestRecord rec;
  EXPECT_EQ(TXFeatureFlag(featureUndo, -2, rec), 0);
  EXPECT_EQ(TXFeatureFlag(featureUndo, -2, rec), 1);
  EXPECT_EQ(TXFeatureFlag(featureUndo, 7, rec), 0);
  EXPECT_EQ(TXFeatureFlag(featureReadOnly, 1, rec), 0);
  EXPECT_EQ(TXFeatureFlag(featureReadOnly, 1, rec), 1);
  EXPECT_EQ(TXFeatureFlag(featureReadOnly, 0, rec), 1);
  EXPECT_EQ((*rec.rec())->features, 0u);
}

TEST_F(Record, CharactersAndRangesStayInsideTheText) {
  TestRecord rec;
  rec.setText("abc");
  EXPECT_EQ(TXGetChar(-1, rec), 0);
  EXPECT_EQ(TXGetChar(3, rec), 0);
  EXPECT_EQ(TXGetChar(1, rec), 'b');
  SInt32 start = -1, end = -1;
  TXGetRunRange(5, &start, &end, rec);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 3);  // not the sentinel's 4
  TXGetParaRunRange(0, nullptr, &end, rec);
  EXPECT_EQ(end, 3);
  TXRunInfo info;
  _TXGetIndStyle(0, &info, rec);
  EXPECT_EQ(info.runEnd, 4);
  EXPECT_EQ(TXOffsetToRun(-5, rec), 0);
  EXPECT_EQ(TXOffsetToRun(99, rec), 0);
  EXPECT_FALSE(_TXOffsetInRange(1, 0, 1, 3));  // trailing edge: the character before
  EXPECT_TRUE(_TXOffsetInRange(1, -1, 1, 3));
}

TEST_F(Record, HeightBetweenLinesIsOrderFreeAndPinned) {
  TestRecord rec(40);
  rec.setText("one\rtwo\rthree\rfour\rfive\rsix");
  ASSERT_EQ(TXCountLines(rec), 6);
  EXPECT_EQ(TXGetHeight(5, 2, rec), TXGetHeight(2, 5, rec));
  EXPECT_EQ(TXGetHeight(0, 99, rec), TXGetHeight(0, 6, rec));
  EXPECT_EQ(TXGetHeight(0, 6, rec), (*rec.rec())->destRect.bottom);
  const SInt32 lineHeight = TXGetHeight(0, 1, rec);
  EXPECT_EQ(_TXPixelToLine(lineHeight * 3 + 1, rec), 3);
  EXPECT_EQ(_TXPixelToLine(-4, rec), 0);
  EXPECT_EQ(TXOffsetToLine(4, rec), 1);
  SInt32 start, end;
  TXGetLineRange(9, &start, &end, rec);
  EXPECT_EQ(start, 24);
  EXPECT_EQ(end, 27);
}

TEST_F(Record, UseTextResetsRunsAndLines) {
  TestRecord rec;
  rec.setText("plain bold\rnext");
  const TXStyleAttributes boldStyle = FaceStyle(bold);
  ASSERT_EQ(_TXSetStyleRange(6, 10, 0x2, &boldStyle, rec), noErr);
  ASSERT_EQ(TXCountRuns(rec), 3);
  rec.setText("");
  EXPECT_EQ(TXCountRuns(rec), 1);
  EXPECT_EQ(TXCountParaRuns(rec), 1);
  EXPECT_EQ(TXCountLines(rec), 1);
  EXPECT_EQ(TXLines(rec)[1].lineStart, 0);
  EXPECT_EQ(TXStyleRuns(rec)[1].runStart, 1);
  EXPECT_EQ(RecordProblems(rec), "");
  EXPECT_EQ(TXUseText(nullptr, rec), nilHandleErr);
}

TEST_F(Record, ViewRectNarrowsToSixteenBits) {
  TestRecord rec;
  const LongRect wide{-100000, -5, 70000, 40};
  TXSetViewRect(&wide, rec);
  LongRect back;
  TXGetViewRect(&back, rec);
  EXPECT_EQ(back.top, -100000);
  Rect narrow;
  TXLongRectToRect(&wide, &narrow);
  EXPECT_EQ(narrow.top, -32767);
  EXPECT_EQ(narrow.bottom, 32767);
  LongPoint lp{-40000, 12};
  Point p;
  TXLongPointToPoint(&lp, &p);
  EXPECT_EQ(p.v, -32767);
  EXPECT_TRUE(TXLongPointInLongRect(&lp, &wide));
  TXInsetLongRect(&back, 5, -10);
  EXPECT_EQ(back.left, 0);
  EXPECT_EQ(back.top, -100010);
}

TEST_F(Record, SpliceChecksTheOffsetFirst) {
  Handle h = nullptr;
  ASSERT_EQ(PtrToHand("abcdef", &h, 6), noErr);
  EXPECT_EQ(_TXSplice(h, "XY", 2, 7), paramErr);
  EXPECT_EQ(_TXSplice(h, nullptr, -3, 4), paramErr);
  EXPECT_EQ(GetHandleSize(h), 6);
  EXPECT_EQ(_TXSplice(h, "XY", 2, -1), noErr);
  EXPECT_EQ(_TXSplice(h, nullptr, -2, 0), noErr);
  EXPECT_EQ(_TXSplice(h, nullptr, -1, -1), noErr);
  EXPECT_EQ(std::string(*h, size_t(GetHandleSize(h))), "cdefX");
  DisposeHandle(h);
}

}  // namespace
