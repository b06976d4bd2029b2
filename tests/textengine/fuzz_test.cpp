// A record under a seeded random run of insertions (of text and objects), deletions, restyles and
// ruler changes keeps its invariants, and its incremental layout equals a layout from scratch
// after every step.
#include "platform/core/memory.h"
#include "textengine/txarrays.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include "textsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

class Fuzz : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  CurrentWorld world_;
};

// Re-lays whole paragraphs around [start, end), as the editing calls do after a change.
void relayout(SInt32 start, SInt32 end, TXHandle rec) {
  _TXExtendToParaBoundaries(&start, &end, rec);
  SInt32 first = TXOffsetToLine(start, rec), last = TXOffsetToLine(end, rec);
  ASSERT_EQ(_TXRecalBreaks(&first, &last, rec), noErr);
  _TXRecalSlops(first, last, rec);
}

TEST_F(Fuzz, RandomEditsKeepTheRecordSound) {
  const long handlesBefore = LiveHandleCount();
  {
    TestRecord rec(120);
    std::mt19937 random(20261216);
    std::string model;
    const char alphabet[] = "abc de fghij  klm\r";
    const SInt16 fonts[] = {3, 20, 22};
    SInt32 mostLines = 0, mostRuns = 0, mostParagraphs = 0;
    for (int step = 0; step < 3000; ++step) {
      const SInt32 length = SInt32(model.size());
      const int op = int(random() % 11);
      SInt32 a = length ? SInt32(random() % (length + 1)) : 0;
      SInt32 b = length ? SInt32(random() % (length + 1)) : 0;
      if (a > b) std::swap(a, b);
      std::string what;
      const std::string before = RecordDump(rec);
      if (op < 4 || length < 5) {
        std::string bytes;
        for (int n = int(random() % 12) + 1; n > 0; --n) bytes += alphabet[random() % (sizeof alphabet - 1)];
        what = "insert " + std::to_string(bytes.size()) + " at " + std::to_string(a);
        ASSERT_EQ(_TXInsertText(a, bytes.data(), SInt32(bytes.size()), rec), noErr);
        model.insert(size_t(a), bytes);
        relayout(a, a + SInt32(bytes.size()), rec);
      } else if (op < 6) {
        if (b - a > 40) b = a + 40;
        what = "delete " + std::to_string(a) + ".." + std::to_string(b);
        ASSERT_EQ(_TXDeleteRange(a, b, rec), noErr);
        model.erase(size_t(a), size_t(b - a));
        relayout(a, a, rec);
      } else if (op < 9) {
        TXStyleAttributes style{};
        style.tsFace = UInt8(random() % 4);
        style.tsFont = fonts[random() % 3];
        style.tsSize = SInt16(9 + random() % 3 * 3);
        const UInt32 modes[] = {kTXCopyFace, kTXCopyFace | kTXCopyReplaceFace, kTXCopyFont, kTXCopySize,
                                kTXCopyFace | kTXCopyToggleFace, kTXCopyBasic};
        const UInt32 mode = modes[random() % 6];
        what = "style " + std::to_string(a) + ".." + std::to_string(b) + " mode " + std::to_string(mode);
        ASSERT_EQ(_TXSetStyleRange(a, b, mode, &style, rec), noErr);
        relayout(a, b, rec);
      } else if (op == 9) {
        const SInt16 height = SInt16(5 + random() % 30), width = SInt16(5 + random() % 150);
        what = "object at " + std::to_string(a);
        AttachObject(rec, a, height, width);
        model.insert(size_t(a), "\x01");
        relayout(a, a + 1, rec);
      } else {
        TXRuler ruler{};
        ruler.alignment = SInt8(int(random() % 5) - 2);
        ruler.leftIndent = IntToFixed(SInt32(random() % 3) * 6);
        ruler.spaceAfter = IntToFixed(SInt32(random() % 2) * 3);
        ruler.lineSpacing = (random() % 2) ? 0x4000 : 0;
        const UInt32 mode = kTXRulerAlignment | kTXRulerLeftIndent | kTXRulerSpaceAfter | kTXRulerLineSpacing;
        what = "ruler " + std::to_string(a) + ".." + std::to_string(b);
        ASSERT_EQ(_TXSetRulerRange(a, b, mode, &ruler, rec), noErr);
        relayout(a, b, rec);
      }
      ASSERT_EQ(rec.text(), model) << "step " << step << ": " << what;
      ASSERT_EQ(RecordProblems(rec), "") << "step " << step << ": " << what << "\nbefore " << before
                                         << "\nafter  " << RecordDump(rec);
      ASSERT_EQ(LayoutDifference(rec), "") << "step " << step << ": " << what;
      mostLines = std::max(mostLines, TXCountLines(rec));
      mostRuns = std::max(mostRuns, TXCountRuns(rec));
      mostParagraphs = std::max(mostParagraphs, TXCountParaRuns(rec));
    }
    // The run reached texts of many lines, runs and paragraph formats.
    EXPECT_GE(mostLines, 8);
    EXPECT_GE(mostRuns, 8);
    EXPECT_GE(mostParagraphs, 4);
  }
  EXPECT_EQ(LiveHandleCount(), handlesBefore);
}

}  // namespace
