// Print sessions of text records: pagination into whole lines, the options' checks, and pages
// drawn with the record's own layout, rectangles and flags left as they were.
#include "platform/core/memory.h"
#include "platform/gui/draw/gworld.h"
#include "textengine/editing/txselection.h"
#include "textengine/txarrays.h"
#include "textengine/txprint.h"
#include "textengine/txrecord.h"

#include "textsupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class PrintSession : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  CurrentWorld world_;
};

// The session's pages as [start, end) line ranges.
std::vector<std::pair<SInt32, SInt32>> pages(TXPrintSessionHandle session) {
  std::vector<std::pair<SInt32, SInt32>> out;
  for (SInt32 page = 0; page < TXCountPages(session); ++page) {
    SInt32 start = -1, end = -1;
    _TXGetPageRange(page, session, &start, &end);
    out.emplace_back(start, end);
  }
  return out;
}

TXPrintOptions options(SInt16 width, SInt16 height, SInt16 reserved = 0) {
  return TXPrintOptions{Rect{0, 0, height, width}, reserved};
}

TEST_F(PrintSession, PagesHoldWholeLinesAndAtLeastOne) {
  TestRecord rec(200);
  rec.setText("a\ra\ra\ra\ra");
  const SInt32 line = TXGetHeight(0, 1, rec);
  ASSERT_EQ(TXCountLines(rec), 5);
  struct {
    SInt16 height;
    std::vector<std::pair<SInt32, SInt32>> expected;
  } cases[] = {
      {SInt16(2 * line + line / 2), {{0, 2}, {2, 4}, {4, 5}}},  // five lines, two a page
      {SInt16(5 * line), {{0, 5}}},
      {SInt16(line / 2), {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}},  // a line taller than the page
  };
  for (const auto& c : cases) {
    const TXPrintOptions o = options(200, c.height);
    TXPrintSessionHandle session = nullptr;
    ASSERT_EQ(TXNewPrintSession(&o, rec, &session), noErr) << c.height;
    EXPECT_EQ(pages(session), c.expected) << c.height;
    EXPECT_EQ(TXGetPageHeight(0, session), TXGetHeight(c.expected[0].first, c.expected[0].second, rec));
    // The page range and height are pinned to the session's pages.
    SInt32 start = 0;
    _TXGetPageRange(99, session, &start, nullptr);
    EXPECT_EQ(start, c.expected.back().first);
    TXDisposePrintSession(session);
  }
}

TEST_F(PrintSession, OptionsOutsideThePageAreRefused) {
  TestRecord rec(200);
  rec.setText("text");
  const TXPrintOptions refused[] = {options(0, 100), options(200, 0), options(200, 100, -1), options(200, 100, 100)};
  for (const TXPrintOptions& o : refused) {
    TXPrintSessionHandle session = reinterpret_cast<TXPrintSessionHandle>(1);
    EXPECT_EQ(TXNewPrintSession(&o, rec, &session), -50);
    EXPECT_EQ(session, nullptr);
  }
  TXPrintSessionHandle session = nullptr;
  EXPECT_EQ(TXNewPrintSession(nullptr, rec, &session), -50);
  const TXPrintOptions last = options(200, 100, 99);
  ASSERT_EQ(TXNewPrintSession(&last, rec, &session), noErr);
  TXDisposePrintSession(session);
  TXDisposePrintSession(nullptr);
}

TEST_F(PrintSession, ANarrowerPageIsLaidOutApartFromTheScreenLayout) {
  TestRecord rec(400);
  rec.setText("one two three four five six seven eight nine ten");
  const SInt32 screenLines = TXCountLines(rec);
  const LongRect dest = (*rec.rec())->destRect;
  const Handle lines = (*rec.rec())->hLines;

  const TXPrintOptions same = options(400, 500);
  TXPrintSessionHandle session = nullptr;
  ASSERT_EQ(TXNewPrintSession(&same, rec, &session), noErr);
  EXPECT_EQ((*session)->printLines, nullptr);
  TXDisposePrintSession(session);

  const TXPrintOptions narrow = options(SInt16(WidthOf("three ") + 4), 500);
  ASSERT_EQ(TXNewPrintSession(&narrow, rec, &session), noErr);
  ASSERT_NE((*session)->printLines, nullptr);
  EXPECT_GT((*session)->printLineCount, screenLines);
  EXPECT_EQ(TXCountLines(rec), screenLines);
  EXPECT_EQ((*rec.rec())->hLines, lines);
  EXPECT_EQ((*rec.rec())->destRect.right, dest.right);
  EXPECT_EQ(RecordProblems(rec), "");
  TXDisposePrintSession(session);
}

TEST_F(PrintSession, PrintingAPageLeavesTheRecordAsItWas) {
  TestRecord rec(200);
  rec.setText("first line\rsecond line\rthird line");
  TXSetSelection(0, 5, rec);
  (*rec.rec())->flags |= flagActive;
  const TXPrintOptions o = options(200, SInt16(TXGetHeight(0, 1, rec) + 1));
  TXPrintSessionHandle session = nullptr;
  ASSERT_EQ(TXNewPrintSession(&o, rec, &session), noErr);
  ASSERT_EQ(TXCountPages(session), 3);
  const TXRec before = **rec.rec();

  const Rect bounds{0, 0, 100, 200};
  GWorldPtr page = nullptr;
  ASSERT_EQ(NewGWorld(&page, 32, &bounds, nullptr, nullptr, 0), noErr);
  const Rect wider{0, 0, 50, 300};
  EXPECT_EQ(TXPrintPage(1, reinterpret_cast<GrafPtr>(page), &wider, session), -50);
  EXPECT_EQ(TXPrintPage(3, reinterpret_cast<GrafPtr>(page), nullptr, session), -50);
  EXPECT_EQ(TXPrintPage(1, reinterpret_cast<GrafPtr>(page), nullptr, session), noErr);
  const TXRec& after = **rec.rec();
  EXPECT_EQ(after.port, before.port);
  EXPECT_EQ(after.flags, before.flags);
  EXPECT_EQ(after.features, before.features);
  EXPECT_EQ(after.selStart, 0);
  EXPECT_EQ(after.selEnd, 5);
  const auto same = [](const LongRect& a, const LongRect& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
  };
  EXPECT_TRUE(same(after.viewRect, before.viewRect) && same(after.destRect, before.destRect));
  EXPECT_EQ(after.hLines, before.hLines);
  DisposeGWorld(page);
  TXDisposePrintSession(session);
}

}  // namespace
