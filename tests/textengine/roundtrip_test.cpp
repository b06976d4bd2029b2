// A styled record written as its five flavors and put back into an empty record, as the store
// packs and unpacks field text: the copy equals the original run for run.
#include "platform/core/memory.h"
#include "shell/textrecordflags.h"
#include "textengine/formats/formatruns.h"
#include "textengine/formats/objectsoup.h"
#include "textengine/formats/stylescrap.h"
#include "textengine/objects/embeddedobjects.h"
#include "textengine/objects/objectaccess.h"
#include "textengine/txruns.h"

#include "formatsupport.h"
#include "textsupport.h"

#include <gtest/gtest.h>

namespace {

TEST(FlavorRoundTrip, AnEmptyRecordTakesBackEveryRunAndObject) {
  EnsureGuiApplication();
  CurrentWorld world;
  TestRecord original;
  original.setText("Plain bold\rTimes and\x01 more\rend");
  (*original.rec())->refCon |= kTXRefConAllowObjects;
  TXStyleAttributes bold = PlainStyle(3, 12, 1), times = PlainStyle(20, 18, 2);
  times.tsColor = RGBColor{0xFFFF, 0, 0};
  times.tsMoreFace = 0x80;
  times.tsBaselineShift = 2;
  const TXStyleAttributes plain = PlainStyle(3, 12);
  ASSERT_EQ(_TXSetStyleRange(0, 30, 0x1F40004F, &plain, original), noErr);
  ASSERT_EQ(_TXSetStyleRange(6, 10, 0x1F40004F, &bold, original), noErr);
  ASSERT_EQ(_TXSetStyleRange(11, 20, 0x1F40004F, &times, original), noErr);
  ASSERT_EQ(_TXDeleteRange(20, 21, original), noErr);
  ASSERT_EQ(_TXInsertObjectAtOffset(20, fourcc("TEST"), BytesHandle("picture"), Point{12, 40}, original), noErr);
  TXObjectHandle object = nullptr;
  ASSERT_EQ(TXGetObjectAtOffset(20, &object, original), noErr);
  (**object).baseline = 3;
  TXRuler centred{}, indented{};
  centred.alignment = 1;
  centred.direction = 1;
  indented.leftIndent = 0x240000;
  indented.spaceAfter = 0x10000;
  indented.direction = -1;
  ASSERT_EQ(_TXSetRulerRange(0, 1, 0x6FF, &centred, original), noErr);
  ASSERT_EQ(_TXSetRulerRange(12, 13, 0x6FF, &indented, original), noErr);
  const SInt32 length = (*original.rec())->textLength;

  Handle wecf = NewHandle(0), west = NewHandle(0), wepf = NewHandle(0), weru = NewHandle(0), soup = NewHandle(0);
  ASSERT_EQ(_TXBuildCharFormatScrap(0, length, wecf, original), noErr);
  ASSERT_EQ(_TXBuildStyleScrap(0, length, 0x102, west, original), noErr);
  ASSERT_EQ(_TXBuildParaFormatScrap(0, length, wepf, original), noErr);
  ASSERT_EQ(_TXBuildRulerScrap(0, length, weru, original), noErr);
  ASSERT_EQ(_TXBuildSoup(0, length, soup, kTXDestObjectStream, original), noErr);

  TestRecord copy;
  (*copy.rec())->refCon |= kTXRefConAllowObjects;
  ASSERT_EQ(_TXInsertText(0, original.text().data(), length, copy), noErr);
  Handle styles = nullptr, rulers = nullptr;
  ASSERT_EQ(_TXParseStyleScrap(west, &styles, 0, nullptr), noErr);
  ASSERT_EQ(_TXParseRulerScrap(weru, &rulers), noErr);
  EXPECT_EQ(_TXStyleArrayCount(styles), 4);  // plain, bold, times and the object's style
  EXPECT_EQ(_TXRulerArrayCount(rulers), 3);  // centred, indented and the default
  ASSERT_EQ(_TXApplyCharacterFormatting(0, length, wecf, styles, copy), noErr);
  ASSERT_EQ(_TXApplySoup(0, soup, copy), noErr);
  ASSERT_EQ(_TXApplyParagraphFormatting(0, length, wepf, rulers, copy), noErr);
  EXPECT_EQ(copy.text(), original.text());
  EXPECT_EQ(FormatDump(copy), FormatDump(original));
  EXPECT_EQ(RecordProblems(copy), "");

  _TXForgetStyleArray(&styles);
  for (Handle h : {wecf, west, wepf, weru, soup, rulers}) DisposeHandle(h);
}

}  // namespace
