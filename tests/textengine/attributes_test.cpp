// Tagged attributes: validation before any change, value forms, the typing style, matching.
#include "editsupport.h"
#include "formatsupport.h"
#include "textsupport.h"

#include "textengine/editing/txselection.h"
#include "textengine/editing/txundo.h"
#include "textengine/txattributes.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class Attributes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
};

OSErr setTwo(TXHandle rec, OSType tagA, const void* a, UInt32 sizeA, OSType tagB, const void* b, UInt32 sizeB) {
  const OSType tags[2] = {tagA, tagB};
  const void* const values[2] = {a, b};
  const UInt32 sizes[2] = {sizeA, sizeB};
  return TXSetAttributes(0, 5, 2, tags, values, sizes, rec);
}

template <typename T>
T getAt(TXHandle rec, SInt32 offset, OSType tag) {
  T value{};
  EXPECT_EQ(TXGetOneAttribute(offset, tag, &value, sizeof value, rec), noErr);
  return value;
}

TEST_F(Attributes, TheTableHasEveryTagOnceInItsOrder) {
  std::vector<OSType> tags;
  for (const TXAttributeEntry& e : _txAttributeTable)
    if (e.tag) tags.push_back(e.tag);
  EXPECT_EQ(tags.size(), 59u);
  EXPECT_EQ(tags.front(), fourcc("font"));
  EXPECT_EQ(tags[48], fourcc("lang"));
  EXPECT_EQ(_TXGetAttributeSize(fourcc("tabs")), 164u);
  EXPECT_EQ(_TXGetAttributeSize(fourcc("zzzz")), 0u);
}

TEST_F(Attributes, ValidationFailsBeforeAnythingChanges) {
  EditRecord rec("hello world", kUndoFeatures);
  const std::string before = FormatDump(rec);
  const UInt8 yes = 1, no = 0;
  const SInt16 font = 4;
  const OSType badUnderline = fourcc("abcd");
  const UInt32 encoding = 0;
  const Fixed size = 0x000C0000;
  const UInt8 threeBytes[3] = {0, 12, 0};
  struct Case {
    const char* what;
    OSErr result;
  };
  const std::vector<std::pair<Case, OSErr>> cases = {
      {{"plan then bold", kTXErrDuplicateAttribute},
       setTwo(rec, fourcc("plan"), &yes, 1, fourcc("bold"), &yes, 1)},
      {{"bold then plan", kTXErrDuplicateAttribute},
       setTwo(rec, fourcc("bold"), &yes, 1, fourcc("plan"), &yes, 1)},
      {{"font and ffnt", kTXErrDuplicateAttribute},
       setTwo(rec, fourcc("font"), &font, 2, fourcc("ffnt"), &font, 2)},
      {{"xshf and spsc", kTXErrDuplicateAttribute},
       setTwo(rec, fourcc("xshf"), &size, 4, fourcc("spsc"), &yes, 1)},
      {{"unds abcd", kTXErrBadTagValue}, TXSetOneAttribute(0, 5, fourcc("unds"), &badUnderline, 4, rec)},
      {{"ptxe", kTXErrReadOnlyAttribute}, TXSetOneAttribute(0, 5, fourcc("ptxe"), &encoding, 4, rec)},
      {{"3-byte ptsz", kTXErrBadAttributeSize}, TXSetOneAttribute(0, 5, fourcc("ptsz"), threeBytes, 3, rec)},
      {{"cset", paramErr}, TXSetOneAttribute(0, 5, fourcc("cset"), &encoding, 4, rec)},
      {{"unknown tag", paramErr}, TXSetOneAttribute(0, 5, fourcc("zzzz"), &encoding, 4, rec)},
      {{"inverted range", paramErr}, TXSetOneAttribute(5, 2, fourcc("bold"), &yes, 1, rec)},
      {{"plan false alone", noErr}, TXSetOneAttribute(0, 0, fourcc("plan"), &no, 1, rec)},
  };
  for (const auto& [c, got] : cases) EXPECT_EQ(got, c.result) << c.what;
  EXPECT_EQ(FormatDump(rec), before);
  EXPECT_EQ(rec.text(), "hello world");
  EXPECT_EQ(setTwo(rec, fourcc("plan"), &no, 1, fourcc("bold"), &yes, 1), noErr);
  EXPECT_EQ(getAt<UInt8>(rec, 0, fourcc("bold")), 1);
  EXPECT_EQ(getAt<UInt8>(rec, 6, fourcc("bold")), 0);
  EXPECT_EQ(TXGetUndoInfo(nullptr, rec), actionKindSetStyle);
  EXPECT_EQ(RecordProblems(rec), "");
}

TEST_F(Attributes, FixedSizesAndShiftsKeepTheirIntegerPart) {
  EditRecord rec("abcdef", kUndoFeatures);
  const Fixed twelveAndAHalf = 0x000C8000;
  ASSERT_EQ(TXSetOneAttribute(0, 6, fourcc("ptsz"), &twelveAndAHalf, 4, rec), noErr);
  EXPECT_EQ(getAt<Fixed>(rec, 0, fourcc("ptsz")), 0x000C0000);
  const Fixed increment = 0x00020000;
  ASSERT_EQ(TXSetOneAttribute(0, 3, fourcc("+siz"), &increment, 4, rec), noErr);
  EXPECT_EQ(getAt<Fixed>(rec, 1, fourcc("ptsz")), 0x000E0000);
  EXPECT_EQ(getAt<Fixed>(rec, 4, fourcc("ptsz")), 0x000C0000);

  struct Case {
    SInt16 points;
    OSType tag;
    Fixed shift;
  };
  const UInt8 yes = 1;
  for (const Case c : {Case{24, fourcc("spsc"), 8}, Case{3, fourcc("spsc"), 1}, Case{10, fourcc("sbsc"), -3}}) {
    const Fixed points = IntToFixed(c.points);
    ASSERT_EQ(TXSetOneAttribute(0, 6, fourcc("ptsz"), &points, 4, rec), noErr);
    ASSERT_EQ(TXSetOneAttribute(0, 6, c.tag, &yes, 1, rec), noErr);
    EXPECT_EQ(getAt<Fixed>(rec, 2, fourcc("xshf")), IntToFixed(c.shift)) << c.points;
    EXPECT_EQ(getAt<UInt8>(rec, 2, c.tag), 1);
  }
}

TEST_F(Attributes, TagValuesAndParagraphFields) {
  EditRecord rec("one\rtwo\rthree", kUndoFeatures);
  const OSType centre = fourcc("cent"), wave = fourcc("wave"), thick = fourcc("THKL");
  const Fixed indent = IntToFixed(7);
  const OSType tags[4] = {fourcc("pjst"), fourcc("unds"), fourcc("BBRD"), fourcc("lein")};
  const void* const values[4] = {&centre, &wave, &thick, &indent};
  const UInt32 sizes[4] = {4, 4, 4, 4};
  // The paragraph part widens [5, 6) to the whole second paragraph.
  ASSERT_EQ(TXSetAttributes(5, 6, 4, tags, values, sizes, rec), noErr);
  EXPECT_EQ(getAt<OSType>(rec, 4, fourcc("pjst")), centre);
  EXPECT_EQ(getAt<OSType>(rec, 0, fourcc("pjst")), fourcc("deft"));
  EXPECT_EQ(getAt<OSType>(rec, 5, fourcc("unds")), wave);
  EXPECT_EQ(getAt<OSType>(rec, 4, fourcc("unds")), fourcc("deft"));
  EXPECT_EQ(getAt<OSType>(rec, 7, fourcc("BBRD")), thick);
  EXPECT_EQ(getAt<Fixed>(rec, 7, fourcc("lein")), indent);
  EXPECT_EQ(TXGetUndoInfo(nullptr, rec), actionKindSetRuler);
  ASSERT_EQ(TXUndo(rec), noErr);
  EXPECT_EQ(getAt<OSType>(rec, 4, fourcc("pjst")), fourcc("deft"));
  EXPECT_EQ(getAt<OSType>(rec, 5, fourcc("unds")), fourcc("deft"));
  EXPECT_EQ(RecordProblems(rec), "");
}

TEST_F(Attributes, AnEmptySelectionChangesOnlyTheTypingStyle) {
  EditRecord rec("plain text", kUndoFeatures);
  const OSType centre = fourcc("cent");
  TXSetSelection(0, 10, rec);
  ASSERT_EQ(TXSetOneAttribute(-1, -1, fourcc("pjst"), &centre, 4, rec), noErr);
  TXClearUndo(rec);
  TXResetModCount(rec);
  TXSetSelection(3, 3, rec);
  const UInt8 yes = 1;
  ASSERT_EQ(TXSetOneAttribute(-1, -1, fourcc("bold"), &yes, 1, rec), noErr);
  EXPECT_EQ(TXGetUndoInfo(nullptr, rec), 0);
  EXPECT_EQ(TXGetModCount(rec), 0u);
  EXPECT_EQ(getAt<UInt8>(rec, -2, fourcc("bold")), 1);
  EXPECT_EQ(getAt<UInt8>(rec, -1, fourcc("bold")), 0);
  EXPECT_EQ(getAt<OSType>(rec, -2, fourcc("pjst")), centre);
}

TEST_F(Attributes, LanguagesAreStringsAndTooLongOnesAreSkipped) {
  EditRecord rec("bonjour", kUndoFeatures);
  const char french[] = "fr_FR";
  ASSERT_EQ(TXSetOneAttribute(0, 7, fourcc("lang"), french, 5, rec), noErr);
  char back[32] = "junk";
  ASSERT_EQ(TXGetOneAttribute(3, fourcc("lang"), back, sizeof back, rec), noErr);
  EXPECT_STREQ(back, "fr_FR");
  char tooSmall[5];
  TXRunInfo run;
  _TXGetExtRunInfo(0, &run, rec);
  EXPECT_EQ(_TXGetLanguage(run.runStyle.tsLanguage, tooSmall, 5), -9471);

  const std::string longName(32, 'x');
  const UInt8 yes = 1;
  const OSType tags[2] = {fourcc("lang"), fourcc("bold")};
  const void* const values[2] = {longName.data(), &yes};
  const UInt32 sizes[2] = {32, 1};
  ASSERT_EQ(TXSetAttributes(0, 7, 2, tags, values, sizes, rec), noErr);
  EXPECT_EQ(getAt<UInt8>(rec, 0, fourcc("bold")), 1);
  ASSERT_EQ(TXGetOneAttribute(0, fourcc("lang"), back, sizeof back, rec), noErr);
  EXPECT_STREQ(back, "fr_FR");
  LocaleRef locale = 99;
  EXPECT_EQ(_TXSetLanguage(longName.data(), 32, &locale), -9471);
  EXPECT_EQ(locale, 0u);
}

TEST_F(Attributes, MatchingReportsContinuityAndCandidates) {
  EditRecord rec("small large", kUndoFeatures);
  const Fixed ten = IntToFixed(10), twelve = IntToFixed(12);
  ASSERT_EQ(TXSetOneAttribute(0, 6, fourcc("ptsz"), &ten, 4, rec), noErr);
  ASSERT_EQ(TXSetOneAttribute(6, 11, fourcc("ptsz"), &twelve, 4, rec), noErr);
  const Fixed candidates[3] = {IntToFixed(10), IntToFixed(12), IntToFixed(14)};
  Boolean results[3] = {9, 9, 9};
  Boolean continuous = 9;
  ASSERT_EQ(TXMatchAttributes(0, 11, fourcc("ptsz"), 4, 3, candidates, results, &continuous, rec), noErr);
  EXPECT_EQ(continuous, 0);
  EXPECT_EQ(std::vector<int>(results, results + 3), (std::vector<int>{1, 1, 0}));
  ASSERT_EQ(TXMatchAttributes(7, 9, fourcc("ptsz"), 4, 3, candidates, results, &continuous, rec), noErr);
  EXPECT_EQ(continuous, 1);
  EXPECT_EQ(std::vector<int>(results, results + 3), (std::vector<int>{0, 1, 0}));

  std::vector<UInt8> tabs(164, 0);
  Boolean tabResult = 9;
  ASSERT_EQ(TXMatchAttributes(0, 11, fourcc("tabs"), 164, 1, tabs.data(), &tabResult, &continuous, rec), noErr);
  EXPECT_EQ(continuous, 1);
  EXPECT_EQ(tabResult, 0);
  EXPECT_EQ(TXMatchAttributes(0, 11, fourcc("ptsz"), 2, 3, candidates, results, &continuous, rec), -9471);
}

}  // namespace
