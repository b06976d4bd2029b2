// Style and ruler tables and run arrays: sharing, merging, insertion and deletion with runs.
#include "platform/core/memory.h"
#include "textengine/txarrays.h"
#include "textengine/txfonts.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include "textsupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Runs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  void SetUp() override { rec_.setText("one two three\rfour five\rsix"); }

  OSErr face(SInt32 start, SInt32 end, UInt8 f, UInt32 mode = kTXCopyFace | kTXCopyReplaceFace) {
    const TXStyleAttributes s = FaceStyle(f);
    return _TXSetStyleRange(start, end, mode, &s, rec_);
  }
  UInt8 faceAt(SInt32 offset) {
    TXRunInfo info;
    _TXGetExtRunInfo(offset, &info, rec_);
    return info.runStyle.tsFace;
  }
  std::vector<SInt32> runStarts() {
    std::vector<SInt32> starts;
    for (SInt32 i = 0; i < TXCountRuns(rec_); ++i) starts.push_back(TXStyleRuns(rec_)[i].runStart);
    return starts;
  }
  SInt32 slotOf(UInt8 f) {
    for (SInt32 i = 0; i < (*rec_.rec())->nStyles; ++i)
      if (TXStyles(rec_)[i].style.tsFace == f) return i;
    return -1;
  }

  CurrentWorld world_;
  TestRecord rec_;
};

TEST_F(Runs, BoldInTheMiddleSplitsAndPlainBackMerges) {
  ASSERT_EQ(face(4, 7, bold), noErr);
  EXPECT_EQ(runStarts(), (std::vector<SInt32>{0, 4, 7}));
  EXPECT_EQ(faceAt(5), bold);
  EXPECT_EQ(faceAt(8), 0);
  const SInt32 boldSlot = slotOf(bold);
  EXPECT_EQ(TXStyles(rec_)[boldSlot].refCount, 1);
  EXPECT_EQ(RecordProblems(rec_), "");

  ASSERT_EQ(face(4, 7, 0), noErr);
  EXPECT_EQ(runStarts(), (std::vector<SInt32>{0}));
  EXPECT_EQ(TXStyles(rec_)[boldSlot].refCount, 0);
  EXPECT_EQ(RecordProblems(rec_), "");

  // The freed slot is reused, not appended.
  const SInt32 slots = (*rec_.rec())->nStyles;
  ASSERT_EQ(face(0, 3, italic), noErr);
  EXPECT_EQ((*rec_.rec())->nStyles, slots);
}

TEST_F(Runs, ApplyingTheSameStyleChangesNothing) {
  const SInt32 slots = (*rec_.rec())->nStyles;
  ASSERT_EQ(face(2, 9, 0), noErr);
  EXPECT_EQ(TXCountRuns(rec_), 1);
  EXPECT_EQ((*rec_.rec())->nStyles, slots);
  ASSERT_EQ(face(0, 3, bold), noErr);
  ASSERT_EQ(face(5, 9, bold), noErr);
  ASSERT_EQ(face(0, TXGetTextLength(rec_), italic), noErr);
  EXPECT_EQ(runStarts(), (std::vector<SInt32>{0}));
  EXPECT_EQ(RecordProblems(rec_), "");
}

TEST_F(Runs, StylingAcrossRunsMergesAtBothEnds) {
  ASSERT_EQ(face(0, 3, bold), noErr);
  ASSERT_EQ(face(8, 13, bold), noErr);
  ASSERT_EQ(face(3, 8, bold), noErr);  // fills the gap: one bold run
  EXPECT_EQ(runStarts(), (std::vector<SInt32>{0, 13}));
  ASSERT_EQ(face(2, 10, italic, kTXCopyFace), noErr);  // adds italic
  EXPECT_EQ(faceAt(1), bold);
  EXPECT_EQ(faceAt(5), bold | italic);
  EXPECT_EQ(faceAt(11), bold);
  EXPECT_EQ(RecordProblems(rec_), "");
}

TEST_F(Runs, FaceCopyModes) {
  TXStyleAttributes dest{};
  dest.tsFace = bold | underline | condense;
  TXStyleAttributes source{};
  source.tsFace = italic | extend;
  _TXCopyStyle(&source, &dest, 0, kTXCopyFace);
  EXPECT_EQ(dest.tsFace, bold | underline | italic | extend);  // extend clears condense
  source.tsFace = bold;
  _TXCopyStyle(&source, &dest, bold, kTXCopyFace | kTXCopyToggleFace);
  EXPECT_EQ(dest.tsFace, underline | italic | extend);
  source.tsFace = italic;
  source.tsFlags = italic | underline;  // mask
  _TXCopyStyle(&source, &dest, 0, kTXCopyMaskedFace);
  EXPECT_EQ(dest.tsFace, italic | extend);
  source.tsSize = 0;
  dest.tsSize = 32760;
  _TXCopyStyle(&source, &dest, 0, kTXCopyAddSize);
  EXPECT_EQ(dest.tsSize, 32767);
  source.tsBaselineShift = 9000;
  _TXCopyStyle(&source, &dest, 0, kTXCopyBaselineShift);
  EXPECT_EQ(dest.tsBaselineShift, 8191);
  dest.tsInputHilite = 3;
  _TXCopyStyle(&source, &dest, 0, kTXCopyColor);
  EXPECT_EQ(dest.tsInputHilite, 0);
  source.tsFont = 1;
  _TXCopyStyle(&source, &dest, 0, kTXCopyFont);
  EXPECT_EQ(dest.tsFont, 3);  // the application font
}

TEST_F(Runs, StylesDifferingOnlyInDirectionShareASlot) {
  TXStyleAttributes style = TXStyles(rec_)[0].style;
  style.tsFlags = kTXRightToLeftFlag;
  SInt32 slot = -1;
  ASSERT_EQ(_TXNewStyle(&style, &slot, rec_), noErr);
  EXPECT_EQ(slot, 0);
}

TEST_F(Runs, InsertedBytesJoinTheRunBeforeThem) {
  ASSERT_EQ(face(0, 3, bold), noErr);
  ASSERT_EQ(_TXInsertText(0, "AB", 2, rec_), noErr);  // at 0: the first run's style
  EXPECT_EQ(faceAt(0), bold);
  ASSERT_EQ(_TXInsertText(5, "CD", 2, rec_), noErr);  // after the bold "one"
  EXPECT_EQ(faceAt(6), bold);
  EXPECT_EQ(faceAt(7), 0);
  EXPECT_EQ(rec_.text().substr(0, 8), "ABoneCD ");
  EXPECT_EQ(RecordProblems(rec_), "");
}

TEST_F(Runs, TypingStyleAppliesWhenValid) {
  (*rec_.rec())->nullStyle = TXStyles(rec_)[0].style;
  (*rec_.rec())->nullStyle.tsFace = italic;
  (*rec_.rec())->flags |= flagNullStyleValid;
  ASSERT_EQ(_TXInsertText(4, "xx", 2, rec_), noErr);
  EXPECT_EQ(faceAt(4), italic);
  EXPECT_EQ(faceAt(6), 0);
  EXPECT_EQ(runStarts(), (std::vector<SInt32>{0, 4, 6}));
  EXPECT_EQ(RecordProblems(rec_), "");
}

TEST_F(Runs, DeletingARunMergesItsNeighbours) {
  ASSERT_EQ(face(4, 7, bold), noErr);
  ASSERT_EQ(_TXDeleteRange(4, 8, rec_), noErr);
  EXPECT_EQ(runStarts(), (std::vector<SInt32>{0}));
  EXPECT_EQ(rec_.text().substr(0, 9), "one three");
  // Typing after a deletion continues in the style of the first deleted byte.
  EXPECT_TRUE((*rec_.rec())->flags & flagNullStyleValid);
  EXPECT_EQ((*rec_.rec())->nullStyle.tsFace, bold);
  EXPECT_EQ(RecordProblems(rec_), "");
}

TEST_F(Runs, DeletingToTheEndDropsEmptiedRuns) {
  ASSERT_EQ(face(20, 27, bold), noErr);
  ASSERT_EQ(_TXDeleteRange(18, 27, rec_), noErr);
  EXPECT_EQ(runStarts(), (std::vector<SInt32>{0}));
  ASSERT_EQ(face(0, 4, bold), noErr);
  ASSERT_EQ(_TXDeleteRange(0, 4, rec_), noErr);
  EXPECT_EQ(runStarts(), (std::vector<SInt32>{0}));
  EXPECT_EQ(faceAt(0), 0);
  ASSERT_EQ(_TXDeleteRange(0, TXGetTextLength(rec_), rec_), noErr);
  EXPECT_EQ(TXGetTextLength(rec_), 0);
  EXPECT_EQ(RecordProblems(rec_), "");
}

TEST_F(Runs, RulersCoverWholeParagraphs) {
  TXRuler centred{};
  centred.alignment = 1;
  ASSERT_EQ(_TXSetRulerRange(16, 16, kTXRulerAlignment, &centred, rec_), noErr);
  ASSERT_EQ(TXCountParaRuns(rec_), 3);
  SInt32 start, end;
  TXGetParaRunRange(1, &start, &end, rec_);
  EXPECT_EQ(start, 14);
  EXPECT_EQ(end, 24);
  ASSERT_EQ(_TXSetRulerRange(2, 20, kTXRulerAlignment, &centred, rec_), noErr);
  EXPECT_EQ(TXCountParaRuns(rec_), 2);
  EXPECT_EQ(RecordProblems(rec_), "");
  // Joining the two paragraphs gives the joined one the first one's ruler.
  ASSERT_EQ(_TXDeleteRange(23, 24, rec_), noErr);
  EXPECT_EQ(TXCountParaRuns(rec_), 1);
  EXPECT_EQ(TXRulers(rec_)[TXParaRuns(rec_)[0].rulerIndex].ruler.alignment, 1);
  EXPECT_EQ(RecordProblems(rec_), "");
}

TEST_F(Runs, InsertingAfterAReturnJoinsTheNextParagraph) {
  TXRuler right{};
  right.alignment = -1;
  ASSERT_EQ(_TXSetRulerRange(14, 14, kTXRulerAlignment, &right, rec_), noErr);
  ASSERT_EQ(_TXInsertText(14, "new ", 4, rec_), noErr);
  TXParaInfo info;
  _TXGetExtParaInfo(14, &info, rec_);
  EXPECT_EQ(info.paraRuler.alignment, -1);
  EXPECT_EQ(info.paraStart, 14);
  EXPECT_EQ(RecordProblems(rec_), "");
}

TEST_F(Runs, ParagraphBoundaries) {
  struct Case {
    SInt32 start, end, wantStart, wantEnd;
  };
  // "one two three\r" 0-14, "four five\r" 14-24, "six" 24-27
  for (const Case& c : {Case{14, 14, 14, 24}, Case{3, 3, 0, 14}, Case{13, 15, 0, 24}, Case{27, 27, 24, 27},
                        Case{0, 14, 0, 14}}) {
    SInt32 s = c.start, e = c.end;
    _TXExtendToParaBoundaries(&s, &e, rec_);
    EXPECT_EQ(s, c.wantStart) << c.start;
    EXPECT_EQ(e, c.wantEnd) << c.start;
  }
}

TEST_F(Runs, ContinuousStyleOverTheSelection) {
  ASSERT_EQ(face(0, 3, bold), noErr);
  ASSERT_EQ(face(3, 7, bold | italic), noErr);
  ASSERT_EQ(face(7, 13, italic), noErr);
  (*rec_.rec())->selStart = 0;
  (*rec_.rec())->selEnd = 7;
  UInt16 mode = kTXCopyFace | kTXCopyFont;
  TXTextStyle style{};
  EXPECT_TRUE(TXContinuousStyle(&mode, &style, rec_));
  EXPECT_EQ(style.tsFace, bold);
  (*rec_.rec())->selEnd = 13;
  mode = kTXCopyFace | kTXCopySize | 0x200;
  EXPECT_FALSE(TXContinuousStyle(&mode, &style, rec_));
  EXPECT_EQ(mode, kTXCopySize | 0x200);
  EXPECT_EQ(style.tsFaceMask, bold | italic);
  // An insertion point reports the typing style: everything continuous.
  (*rec_.rec())->selStart = (*rec_.rec())->selEnd = 5;
  mode = 0xFFFF;
  EXPECT_TRUE(TXContinuousStyle(&mode, &style, rec_));
  EXPECT_EQ(style.tsFace, bold | italic);
}

TEST_F(Runs, ContinuousRulerOverTheSelection) {
  TXRuler indented{};
  indented.leftIndent = IntToFixed(10);
  ASSERT_EQ(_TXSetRulerRange(14, 14, kTXRulerLeftIndent, &indented, rec_), noErr);
  (*rec_.rec())->selStart = 2;
  (*rec_.rec())->selEnd = 5;
  UInt32 mode = 0xFFFFFFFF;
  EXPECT_TRUE(TXContinuousRuler(nullptr, &mode, rec_));
  EXPECT_EQ(mode, kTXContinuousRulerBits);
  (*rec_.rec())->selEnd = 20;
  TXRuler result{};
  EXPECT_FALSE(TXContinuousRuler(&result, &mode, rec_));
  EXPECT_EQ(mode, kTXContinuousRulerBits & ~kTXRulerLeftIndent);
}

// An object's free routine, counting its calls.
int freedObjects = 0;
OSErr countFree(TXObjectHandle object) {
  ++freedObjects;
  DisposeHandle((**object).hData);
  return noErr;
}

TEST_F(Runs, DeletingAnObjectAtTheEndFreesItOnce) {
  const long before = LiveHandleCount();
  {
    TestRecord rec;
    rec.setText("ab");
    Handle table = NewHandleClear(sizeof(TXObjectHandlerEntry));
    reinterpret_cast<TXObjectHandlerEntry*>(*table)->objectType = fourcc("PICT");
    reinterpret_cast<TXObjectHandlerEntry*>(*table)->freeHandler = countFree;
    (*rec.rec())->hObjectHandlers = table;
    ASSERT_EQ(_TXInsertText(2, "\x01", 1, rec), noErr);
    auto object = reinterpret_cast<TXObjectHandle>(NewHandleClear(sizeof(TXObjectDesc)));
    (**object).offset = 2;
    (**object).objectType = fourcc("PICT");
    (**object).hData = NewHandle(10);
    (**object).hHandlerTable = table;
    (**object).handlerIndex = 0;
    (**object).owner = rec;
    (**object).hNext = (*rec.rec())->hObjectList;
    (**(*rec.rec())->hObjectList).hPrev = object;
    (*rec.rec())->hObjectList = object;
    TXStyleAttributes carrier{};
    carrier.tsObject = object;
    ASSERT_EQ(_TXSetStyleRange(2, 3, kTXCopyObject, &carrier, rec), noErr);
    ASSERT_EQ(TXCountRuns(rec), 2);
    freedObjects = 0;
    ASSERT_EQ(_TXDeleteRange(1, 3, rec), noErr);
    EXPECT_EQ(freedObjects, 1);
    EXPECT_EQ(TXCountRuns(rec), 1);
    EXPECT_EQ((**(*rec.rec())->hObjectList).hNext, nullptr);  // the sentinel alone
    EXPECT_EQ(RecordProblems(rec), "");
  }
  EXPECT_EQ(freedObjects, 1);
  EXPECT_EQ(LiveHandleCount(), before);
}

TEST_F(Runs, UniqueStylesListsEachSlotOnce) {
  ASSERT_EQ(face(0, 3, bold), noErr);
  ASSERT_EQ(face(8, 13, bold), noErr);
  Handle list = NewHandle(0);
  SInt32 count = 0;
  ASSERT_EQ(_TXGetUniqueStyles(0, 13, list, &count, rec_), noErr);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(_TXGetUniqueStyles(9, 9, list, &count, rec_), noErr);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(reinterpret_cast<TXStyleListEntry*>(*list)[0].style.tsFace, bold);
  DisposeHandle(list);
  EXPECT_EQ(RecordProblems(rec_), "");  // the marks are gone again
}

}  // namespace

namespace {

class Intelligent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  CurrentWorld world_;
  TestRecord rec_{200, FeatureBit(featureIntelligentCutPaste)};
};

TEST_F(Intelligent, CuttingAWordTakesOneSpaceWithIt) {
  rec_.setText("one two three");
  SInt32 start = 4, end = 7;
  _TXIntelligentCut(&start, &end, rec_);
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 7);
  start = 0, end = 3;  // no space before: the one after goes
  _TXIntelligentCut(&start, &end, rec_);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 4);
  start = 5, end = 7;  // not a whole word
  _TXIntelligentCut(&start, &end, rec_);
  EXPECT_EQ(start, 5);
  rec_.setText("one (two) three");
  start = 4, end = 9;  // begins and ends with punctuation
  _TXIntelligentCut(&start, &end, rec_);
  EXPECT_EQ(start, 4);
  EXPECT_EQ(end, 9);
  TestRecord plain;
  plain.setText("one two three");
  start = 4, end = 7;
  _TXIntelligentCut(&start, &end, plain);
  EXPECT_EQ(start, 4);
}

TEST_F(Intelligent, PastingAWordAsksForTheMissingSpace) {
  rec_.setText("abcword.");  // "word" pasted at 3..7
  EXPECT_EQ(_TXIntelligentPaste(3, 7, rec_), -1);
  rec_.setText("ab wordnext");
  EXPECT_EQ(_TXIntelligentPaste(3, 7, rec_), 1);
  rec_.setText("ab word next");
  EXPECT_EQ(_TXIntelligentPaste(3, 7, rec_), 0);
  rec_.setText("ab, word");
  EXPECT_EQ(_TXIntelligentPaste(2, 4, rec_), 0);  // begins with punctuation
  rec_.setText("x2y");
  EXPECT_FALSE(_TXIsPunct(1, rec_));  // digits belong to words
  EXPECT_TRUE(_TXIsPunct(-1, rec_));
}

}  // namespace
