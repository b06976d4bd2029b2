// Run scraps: `WEcf` and `WEpf` written and applied, the TextEdit `styl` and `STXT` forms, and
// encoding runs.
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "shell/textrecordflags.h"
#include "textengine/formats/formatruns.h"
#include "textengine/formats/stylescrap.h"
#include "textengine/txarrays.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include "formatsupport.h"
#include "textsupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class FormatRuns : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  CurrentWorld world_;
  TestRecord rec_;
};

Handle styleArray(std::initializer_list<TXStyleAttributes> styles) {
  Handle h = NewHandleClear(Size(styles.size() * sizeof(TXStyleAttributes)));
  std::copy(styles.begin(), styles.end(), reinterpret_cast<TXStyleAttributes*>(*h));
  return h;
}

SInt16 fontAt(SInt32 offset, TXHandle rec) {
  TXRunInfo info{};
  TXGetRunInfo(offset, &info, rec);
  return info.runStyle.tsFont;
}

TEST_F(FormatRuns, CharFormatsIndexTheUniqueStyles) {
  rec_.setText("abcdefgh");
  const TXStyleAttributes a = PlainStyle(20), b = PlainStyle(22);
  ASSERT_EQ(_TXSetStyleRange(2, 4, kTXCopyFont, &a, rec_), noErr);
  ASSERT_EQ(_TXSetStyleRange(6, 8, kTXCopyFont, &a, rec_), noErr);
  ASSERT_EQ(_TXSetStyleRange(4, 6, kTXCopyFont, &b, rec_), noErr);
  struct Case {
    SInt32 start, end;
    std::string expected;
  };
  // Slots in table order: the first style (0), a (1), b (2).
  const Case cases[] = {
      {3, 4, RunScrap({{0, 0}})},                                  // inside one run
      {1, 8, RunScrap({{0, 0}, {1, 1}, {3, 2}, {5, 1}})},          // first run began earlier
      {4, 4, std::string()},                                      // empty range on a boundary
  };
  for (const Case& c : cases) {
    Handle out = NewHandle(0);
    ASSERT_EQ(_TXBuildCharFormatScrap(c.start, c.end, out, rec_), noErr);
    EXPECT_EQ(HandleBytes(out), c.expected) << c.start << ".." << c.end;
    DisposeHandle(out);
  }
}

TEST_F(FormatRuns, ApplyingCharFormatsSkipsWhatHasNoStyle) {
  rec_.setText("abcdefghij");
  Handle styles = styleArray({PlainStyle(20), PlainStyle(21), PlainStyle(22)});
  // Index 5 has no style; the offset 3 after 6 is out of order.
  Handle runs = BytesHandle(RunScrap({{0, 0}, {2, 5}, {4, 2}, {6, 1}, {3, 0}}));
  ASSERT_EQ(_TXApplyCharacterFormatting(0, 10, runs, styles, rec_), noErr);
  // [6, 3) ends before it starts and the offset 3 after 6 is out of order: both skipped.
  const SInt16 expected[] = {20, 20, 3, 3, 22, 22, 3, 3, 3, 3};
  for (SInt32 i = 0; i < 10; ++i) EXPECT_EQ(fontAt(i, rec_), expected[i]) << i;
  EXPECT_EQ(RecordProblems(rec_), "");
  EXPECT_EQ(_TXApplyCharacterFormatting(0, 10, nullptr, styles, rec_), nilHandleErr);
  DisposeHandle(runs);
  DisposeHandle(styles);
}

TEST_F(FormatRuns, AnObjectNeedsARunOfOneByte) {
  rec_.setText("abcd");
  (*rec_.rec())->refCon |= kTXRefConAllowObjects;
  const long before = LiveHandleCount();
  auto withObject = [](const char* data) {
    TXStyleAttributes s = PlainStyle(20);
    Handle block = NewHandleClear(sizeof(TXObjectDesc));
    auto object = reinterpret_cast<TXObjectHandle>(block);
    (**object).objectType = fourcc("TEST");
    (**object).hData = BytesHandle(data);
    (**object).handlerIndex = -1;
    s.tsObject = object;
    return s;
  };
  Handle styles = styleArray({withObject("one"), withObject("two")});
  Handle runs = BytesHandle(RunScrap({{0, 0}, {1, 1}}));
  ASSERT_EQ(_TXApplyCharacterFormatting(0, 4, runs, styles, rec_), noErr);
  EXPECT_EQ(rec_.text(), "\x01" "bcd");
  TXRunInfo info{};
  TXGetRunInfo(0, &info, rec_);
  ASSERT_NE(info.runStyle.tsObject, nullptr);
  EXPECT_EQ(HandleBytes((**info.runStyle.tsObject).hData), "one");
  TXGetRunInfo(2, &info, rec_);
  EXPECT_EQ(info.runStyle.tsObject, nullptr);
  EXPECT_EQ(info.runStyle.tsFont, 20);
  EXPECT_EQ(reinterpret_cast<TXStyleAttributes*>(*styles)[1].tsObject, nullptr);
  _TXForgetStyleArray(&styles);
  DisposeHandle(runs);
  EXPECT_EQ(LiveHandleCount(), before + 2);  // the live object and its data
  EXPECT_EQ(RecordProblems(rec_), "");
}

TEST_F(FormatRuns, ParagraphFormatsKeepTheRulersOfParagraphsTheyJoin) {
  TXRuler centred{}, right{};
  centred.alignment = 1;
  right.alignment = -1;
  Handle rulers = NewHandleClear(2 * sizeof(TXRuler));
  reinterpret_cast<TXRuler*>(*rulers)[0] = centred;
  reinterpret_cast<TXRuler*>(*rulers)[1] = right;
  struct Case {
    const char* text;
    SInt32 start, end;
    SInt8 first, last;  // alignment of the first and the last paragraph afterwards
  };
  // The inserted text has paragraph runs at 0 and 3 and was put at [start, end).
  const Case cases[] = {
      {"P1\rP2\rrest", 0, 6, 1, -1},  // two whole paragraphs at a paragraph start: both
      {"xxP1\rP2yy", 2, 7, 0, 0},      // into the middle of a paragraph: neither
      {"xxP1\rP2\ryy", 2, 8, 0, -1},  // ending at a paragraph end: the last
      {"P1\rP2rest", 0, 5, 1, 0},      // no final return before more text: not the last
  };
  for (const Case& c : cases) {
    TestRecord rec;
    rec.setText(c.text);
    Handle runs = BytesHandle(RunScrap({{0, 0}, {3, 1}}));
    ASSERT_EQ(_TXApplyParagraphFormatting(c.start, c.end, runs, rulers, rec), noErr);
    TXParaInfo info{};
    TXGetParaInfo(c.start, &info, rec);
    EXPECT_EQ(info.paraRuler.alignment, c.first) << c.text;
    TXGetParaInfo(c.start + 3, &info, rec);
    EXPECT_EQ(info.paraRuler.alignment, c.last) << c.text;
    EXPECT_EQ(RecordProblems(rec), "") << c.text;
    DisposeHandle(runs);
  }
  DisposeHandle(rulers);
}

TEST_F(FormatRuns, TextEditStyleScrapSizesMustFitTheirCount) {
  rec_.setText("abcdef");
  struct Case {
    Size size;
    SInt16 count;
    OSErr result;
  };
  for (const Case& c : {Case{21, 1, kTXErrMalformedData}, Case{22, 2, kTXErrMalformedData}, Case{22, 1, noErr},
                        Case{1, 0, kTXErrMalformedData}}) {
    std::string bytes(size_t(c.size), '\0');
    if (c.size >= 2) putbe16(bytes.data(), UInt16(c.count));
    if (c.size >= 22) putbe16(bytes.data() + 2 + 8, 21), putbe16(bytes.data() + 2 + 12, 10);
    Handle styl = BytesHandle(bytes);
    EXPECT_EQ(_TXApplyTextEditStyleScrap(0, 6, styl, rec_), c.result) << c.size << " " << c.count;
    DisposeHandle(styl);
  }
  EXPECT_EQ(fontAt(5, rec_), 21);
}

TEST_F(FormatRuns, TextEditStyleScrapsRoundTrip) {
  rec_.setText("abcdef");
  const TXStyleAttributes a = PlainStyle(20, 14, 1);
  ASSERT_EQ(_TXSetStyleRange(2, 4, kTXCopyBasic, &a, rec_), noErr);
  const SInt32 size = _TXCalcTextEditStyleScrapSize(1, 5, rec_);
  ASSERT_EQ(size, 62);
  Handle styl = NewHandle(size);
  _TXFillTextEditStyleScrap(1, 5, *styl, rec_);
  EXPECT_EQ(getbe16(*styl), 3);
  EXPECT_EQ(getbe32(*styl + 2), 0u);
  EXPECT_EQ(getbe32(*styl + 22), 1u);
  TestRecord other;
  other.setText("wxyz");
  ASSERT_EQ(_TXApplyTextEditStyleScrap(0, 4, styl, other), noErr);
  EXPECT_EQ(fontAt(1, other), 20);
  EXPECT_EQ(fontAt(3, other), 3);
  DisposeHandle(styl);
}

TEST_F(FormatRuns, StyledTextHoldsTextThenStyles) {
  rec_.setText("abc");
  Handle out = NewHandle(0);
  ASSERT_EQ(_TXBuildSTXT(0, 3, out, rec_), noErr);
  const std::string bytes = HandleBytes(out);
  ASSERT_EQ(bytes.size(), 58u);
  EXPECT_EQ(getbe32(bytes, 0), 2u);
  EXPECT_EQ(bytes.substr(8, 8), "ktxtTEXT");
  EXPECT_EQ(getbe32(bytes, 16), 3u);
  EXPECT_EQ(bytes.substr(20, 4), std::string("abc\0", 4));
  EXPECT_EQ(bytes.substr(24, 8), "kstystyl");
  EXPECT_EQ(getbe32(bytes, 32), 22u);
  EXPECT_EQ(getbe16(bytes, 36), 1u);
  DisposeHandle(out);
}

TEST_F(FormatRuns, EncodingRunsGiveFontsOfTheirEncoding) {
  rec_.setText("abcdef");
  const TXEncodingRun runs[] = {{0, 0}, {2, 33}, {4, 0}};
  Handle h = NewHandle(sizeof runs);
  std::memcpy(*h, runs, sizeof runs);
  ASSERT_EQ(_TXApplyEncodingScrap(0, 6, h, rec_), noErr);
  EXPECT_EQ(fontAt(1, rec_), 3);
  EXPECT_EQ(fontAt(2, rec_), 23);  // the Symbol family
  EXPECT_EQ(fontAt(4, rec_), 3);
  DisposeHandle(h);
}

}  // namespace
