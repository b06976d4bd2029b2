// Selector access to record fields and hooks, user values, tagged properties, standard hooks.
#include "platform/core/memory.h"
#include "textengine/txhooks.h"
#include "textengine/txinfo.h"
#include "textengine/txlayout.h"
#include "textengine/txmeasure.h"
#include "textengine/txmemory.h"

#include "textsupport.h"

#include <gtest/gtest.h>

#include <limits>

#include <cstring>

namespace {

class Info : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  CurrentWorld world_;
  TestRecord rec_;
};

TEST_F(Info, SelectorsReachTheirFields) {
  const UInt32 value = 0x00140000;
  ASSERT_EQ(TXSetInfo(fourcc("refc"), &value, rec_), noErr);
  UInt32 back = 0;
  ASSERT_EQ(TXGetInfo(fourcc("refc"), &back, rec_), noErr);
  EXPECT_EQ(back, value);
  EXPECT_EQ((*rec_.rec())->refCon, value);
  Handle text = nullptr;
  ASSERT_EQ(TXGetInfo(fourcc("text"), &text, rec_), noErr);
  EXPECT_EQ(text, (*rec_.rec())->hText);

  UInt32 untouched = 0xABCD;
  EXPECT_EQ(TXGetInfo(fourcc("zzzz"), &untouched, rec_), paramErr);
  EXPECT_EQ(untouched, 0xABCDu);
  EXPECT_EQ(TXSetInfo(fourcc("zzzz"), &value, rec_), paramErr);
  const TXSelectorEntry table[] = {{fourcc("abcd"), 4, 2}, {0, 0, 0}};
  EXPECT_EQ(_TXLookupSelector(table, fourcc("abcd")), 0x40002u);
  EXPECT_EQ(_TXLookupSelector(table, fourcc("refc")), 0u);
}

TEST_F(Info, ClearingAHookRestoresTheStandardOne) {
  // The break of one script or of several, as the installed fonts enable them.
  const TXLineBreakProcPtr standard = (*rec_.rec())->lineBreakHook;
  EXPECT_TRUE(standard == _TXRomanLineBreak || standard == _TXStdLineBreak);
  ASSERT_EQ(TXInstallCrOnlyHook(rec_), noErr);
  EXPECT_TRUE(TXIsCrOnly(rec_));
  const TXLineBreakProcPtr none = nullptr;
  ASSERT_EQ(TXSetInfo(fourcc("lbrk"), &none, rec_), noErr);
  EXPECT_EQ((*rec_.rec())->lineBreakHook, standard);
  ASSERT_EQ(TXInstallCrOnlyHook(rec_), noErr);
  ASSERT_EQ(TXRemoveCrOnlyHook(rec_), noErr);
  EXPECT_FALSE(TXIsCrOnly(rec_));
  // Slots without a standard routine stay empty.
  EXPECT_EQ((*rec_.rec())->fluxProc, nullptr);
}

TEST_F(Info, UserValuesKeepOnePairPerTag) {
  uintptr_t value = 0;
  EXPECT_EQ(TXGetUserInfo(fourcc("TSIZ"), &value, rec_), paramErr);
  ASSERT_EQ(TXSetUserInfo(fourcc("TSIZ"), 2, rec_), noErr);
  ASSERT_EQ(TXSetUserInfo(fourcc("EMSP"), 7, rec_), noErr);
  ASSERT_EQ(TXSetUserInfo(fourcc("TSIZ"), 4, rec_), noErr);
  ASSERT_EQ(TXGetUserInfo(fourcc("TSIZ"), &value, rec_), noErr);
  EXPECT_EQ(value, 4u);
  EXPECT_EQ(GetHandleSize((*rec_.rec())->hUserInfo), Size(3 * sizeof(TXUserInfoPair)));
  EXPECT_EQ(TXGetUserInfo(fourcc("EMSP"), nullptr, rec_), noErr);
  EXPECT_EQ(TXRemoveUserInfo(fourcc("DIRT"), rec_), paramErr);
  ASSERT_EQ(TXRemoveUserInfo(fourcc("TSIZ"), rec_), noErr);
  EXPECT_EQ(TXGetUserInfo(fourcc("TSIZ"), &value, rec_), paramErr);
  ASSERT_EQ(TXGetUserInfo(fourcc("EMSP"), &value, rec_), noErr);
  EXPECT_EQ(value, 7u);
}

TEST_F(Info, PropertiesKeepTheLastValueStored) {
  char buffer[8] = {};
  SInt32 size = -1;
  EXPECT_EQ(TXGetProperty(fourcc("JOVR"), fourcc("marg"), 8, &size, buffer, rec_), -5751);
  EXPECT_EQ(TXRemoveProperty(fourcc("JOVR"), fourcc("marg"), rec_), -5751);
  ASSERT_EQ(TXSetProperty(fourcc("JOVR"), fourcc("marg"), 8, "12345678", rec_), noErr);
  ASSERT_EQ(TXSetProperty(fourcc("JOVR"), fourcc("ftyp"), 4, "abcd", rec_), noErr);
  ASSERT_EQ(TXSetProperty(fourcc("JOVR"), fourcc("marg"), 3, "xyz", rec_), noErr);
  ASSERT_EQ(TXGetProperty(fourcc("JOVR"), fourcc("marg"), 8, &size, buffer, rec_), noErr);
  EXPECT_EQ(size, 3);
  EXPECT_EQ(std::string(buffer, 3), "xyz");
  ASSERT_EQ(TXGetProperty(fourcc("JOVR"), fourcc("ftyp"), 2, &size, buffer, rec_), noErr);
  EXPECT_EQ(size, 4);  // the whole size, though only two bytes were copied
  EXPECT_EQ(std::string(buffer, 3), "abz");
  EXPECT_EQ(TXGetProperty(fourcc("Info"), fourcc("marg"), 8, &size, buffer, rec_), -5751);
  ASSERT_EQ(TXRemoveProperty(fourcc("JOVR"), fourcc("marg"), rec_), noErr);
  EXPECT_EQ(TXGetProperty(fourcc("JOVR"), fourcc("marg"), 8, &size, buffer, rec_), -5751);
  EXPECT_TRUE(_TXBlockCmp(0, "a", "b"));
  EXPECT_FALSE(_TXBlockCmp(2, "ab", "ac"));
}

TEST_F(Info, StandardMeasuringHooksAgree) {
  const char text[] = "Hello world";
  const SInt32 width = WidthOf("Hello");
  TextFace(0);
  Fixed find = IntToFixed(width - 1);
  SInt8 edge = 5;
  const SInt32 offset = (*rec_.rec())->pixelToCharHook(text, 11, 0, &find, &edge, 0, 0, rec_);
  EXPECT_EQ(offset, 5);
  EXPECT_EQ(edge, 0);  // the trailing edge of the 'o'
  EXPECT_EQ(find, -kFixedOne);
  Fixed beyond = IntToFixed(WidthOf(text) + 7);
  EXPECT_EQ(_TXStdPixelToChar(text, 11, 0, &beyond, &edge, 0, 0, rec_), 11);
  EXPECT_EQ(beyond, IntToFixed(7));
  EXPECT_EQ(_TXStdCharToPixel(text, 11, 0, 5, 0, 0, 0, rec_), width);
  // Slop goes to the blanks.
  EXPECT_EQ(_TXStdCharToPixel(text, 11, IntToFixed(10), 6, 0, 0, 0, rec_), WidthOf("Hello ") + 10);

  TXOffsetPair word{};
  _TXStdWordBreak(text, 11, 2, -1, &word, 0, rec_);
  EXPECT_EQ(word.offFirst, 0);
  EXPECT_EQ(word.offSecond, 5);
  _TXStdWordBreak(text, 11, 6, 0, &word, 0, rec_);  // trailing edge: the blank before
  EXPECT_EQ(word.offFirst, 5);
  EXPECT_EQ(word.offSecond, 6);
  EXPECT_EQ(_TXStdCharType(text, 5, 0, rec_), kTXCharPunct | kTXPunctBlank);
  EXPECT_EQ(_TXStdCharType("7", 0, 0, rec_), kTXCharPunct | kTXPunctNumber);
  EXPECT_EQ(_TXStdCharType("\x8A", 0, 0, rec_), kTXCharEuroLetter);
  EXPECT_EQ(_TXStdCharType(",", 0, 0, rec_), kTXCharPunct | kTXPunctNormal);
  EXPECT_EQ(_TXStdCharByte(text, 3, 0, rec_), 0);
  EXPECT_EQ(InvokeTXCharTypeUPP("a", 0, 0, rec_, NewTXCharTypeUPP(_TXStdCharType)), kTXCharLetter);
}

TEST_F(Info, HugeSlopNeitherWrapsNorMovesPastTheText) {
  // Two blanks share the slop: each is worth about half of the largest width there is.
  const char text[] = "a b c";
  const Fixed slop = std::numeric_limits<Fixed>::max();
  Boolean leading = true;
  Fixed remaining = 0;
  EXPECT_EQ(_TXMeasurePixelToChar(text, 5, slop, IntToFixed(WidthOf("a")), &leading, &remaining), 1);
  EXPECT_EQ(_TXMeasurePixelToChar(text, 5, slop, std::numeric_limits<Fixed>::max(), &leading, &remaining), 4);
  EXPECT_EQ(_TXMeasureWidth(text, 5, 5, slop), std::numeric_limits<Fixed>::max());
  EXPECT_LT(_TXMeasureWidth(text, 5, 5, std::numeric_limits<Fixed>::min()), 0);
}

}  // namespace
