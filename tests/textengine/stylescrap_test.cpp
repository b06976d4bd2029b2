// Private style and ruler scraps: the written keys, reading them back, and what readers refuse.
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "textengine/formats/keyedstream.h"
#include "textengine/formats/stylescrap.h"
#include "textengine/txarrays.h"
#include "textengine/txruns.h"

#include "formatsupport.h"
#include "textsupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// Runs the style and ruler scrap writers over a short text record, then compares the bytes with
// stored fixtures or parses them back and checks the fields. Fonts travel by name through two
// opposite hooks: the record holds the one that turns family 3 into "Sans", and the parser is
// handed the one that turns it back. The reader tests need no record, since they assemble their
// streams key by key and feed in malformed or oddly typed items as well as good ones.
OSErr nameFamilyThreeSans(SInt16 family, Str255 name) {
  if (family == 3) CopyCStringToPascal("Sans", name);
  return noErr;
}

// Any other name leaves *family as the caller set it and still returns noErr.
OSErr sansIsThree(ConstStr255Param name, SInt16, SInt16* family) {
  if (PascalView(name) == "Sans") *family = 3;
  return noErr;
}

class StyleScrap : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  void SetUp() override {
    rec_.setText("abc");
    (*rec_.rec())->fontFamilyToNameHook = nameFamilyThreeSans;
  }
  // Covers offsets 0 to 3, so it fits the three characters that SetUp puts in. The bytes are
  // copied out before the handle goes.
  std::string buildStyles(UInt32 flags = 0) {
    Handle out = NewHandle(0);
    EXPECT_EQ(_TXBuildStyleScrap(0, 3, flags, out, rec_), noErr);
    std::string bytes = HandleBytes(out);
    DisposeHandle(out);
    return bytes;
  }
  // Declared before rec_, so its port is current before the record is made and until after the
  // record is disposed.
  CurrentWorld world_;
  TestRecord rec_;
};

// A scrap of one record written key by key.
std::string oneRecord(const std::function<void(TXStream*)>& keys) {
  // Record inside list inside stream: each level must be closed in the reverse order of opening,
  // and only then are the bytes read.
  Handle out = NewHandle(0);
  TXStream s{};
  _TXStream_Open(out, &s);
  _TXStream_OpenList(&s);
  _TXStream_OpenRecord(&s, kTXTypeRecord);
  keys(&s);
  _TXStream_CloseRecord(&s);
  _TXStream_CloseList(&s);
  _TXStream_Close(&s);
  std::string bytes = HandleBytes(out);
  DisposeHandle(out);
  return bytes;
}

// The char (&)[5] parameters accept four-letter literals only, the fifth char being the
// terminator. The value is stored big-endian, whatever the host's order.
void writeLong(TXStream* s, const char (&key)[5], const char (&type)[5], UInt32 value) {
  UInt8 bytes[4];
  putbe32(bytes, value);
  _TXStream_WriteKeyDesc(s, fourcc(key), fourcc(type), bytes, 4);
}

TEST_F(StyleScrap, APlainStyleWritesFourKeys) {
  const TXStyleAttributes plain = PlainStyle(3, 12);
  ASSERT_EQ(_TXSetStyleRange(0, 3, 0x1F40004F, &plain, rec_), noErr);
  EXPECT_EQ(buildStyles(), Fixture("west_plain_style.bin"));

  // The reader gets the stored fixture, not the bytes just built, so it is still checked when the
  // comparison above fails.
  Handle scrap = BytesHandle(Fixture("west_plain_style.bin"));
  Handle styles = nullptr;
  ASSERT_EQ(_TXParseStyleScrap(scrap, &styles, 0, sansIsThree), noErr);
  ASSERT_EQ(_TXStyleArrayCount(styles), 1);
  // Each array entry begins with its attributes, so the first style can be read at the start of
  // the block. It is copied, which keeps the checks clear of the handle.
  const TXStyleAttributes read = *reinterpret_cast<TXStyleAttributes*>(*styles);
  EXPECT_EQ(read.tsFont, 3);
  EXPECT_EQ(read.tsSize, 12);
  EXPECT_EQ(read.tsEncoding, 0u);
  EXPECT_EQ(read.tsTransferMode, 1);
  EXPECT_EQ(read.tsBackColor.red, 0xFFFF);
  _TXForgetStyleArray(&styles);
  EXPECT_EQ(styles, nullptr);
  DisposeHandle(scrap);
}

TEST_F(StyleScrap, EveryAttributeSurvivesTheRoundTrip) {
  TXStyleAttributes rich = PlainStyle(20, 18, 0xBF);  // condense and extend exclude each other
  rich.tsMoreFace = 0xFF;  // engrave included: readers skip keys they do not know
  rich.tsColor = RGBColor{1, 2, 3};
  rich.tsBackColor = RGBColor{0, 0x8000, 0xFFFF};
  rich.tsTransferMode = 3;
  // Negative, so a reader that lost the sign would be caught.
  rich.tsBaselineShift = -4;
  rich.tsUnderline = 9;
  ASSERT_EQ(_TXSetStyleRange(0, 3, 0x1F40004F, &rich, rec_), noErr);
  const std::string bytes = buildStyles();
  EXPECT_NE(bytes.find("engr"), std::string::npos);
  Handle scrap = BytesHandle(bytes);
  Handle styles = nullptr;
  // No name hook is passed here, and font 20 must still come back.
  ASSERT_EQ(_TXParseStyleScrap(scrap, &styles, 0, nullptr), noErr);
  ASSERT_EQ(_TXStyleArrayCount(styles), 1);
  const TXStyleAttributes read = *reinterpret_cast<TXStyleAttributes*>(*styles);
  EXPECT_EQ(read.tsFont, 20);
  EXPECT_EQ(read.tsSize, 18);
  EXPECT_EQ(read.tsFace, 0xBF);
  EXPECT_EQ(read.tsMoreFace, 0xFF);
  EXPECT_EQ(std::memcmp(&read.tsColor, &rich.tsColor, sizeof(RGBColor)), 0);
  EXPECT_EQ(std::memcmp(&read.tsBackColor, &rich.tsBackColor, sizeof(RGBColor)), 0);
  EXPECT_EQ(read.tsTransferMode, 3);
  EXPECT_EQ(read.tsBaselineShift, -4);
  EXPECT_EQ(read.tsUnderline, 9);
  _TXForgetStyleArray(&styles);
  DisposeHandle(scrap);
}

TEST_F(StyleScrap, RangesListEachStyleOnce) {
  rec_.setText("abcdef");
  const TXStyleAttributes bold = PlainStyle(3, 12, 1), plain = PlainStyle(3, 12);
  ASSERT_EQ(_TXSetStyleRange(0, 6, 0x1F40004F, &plain, rec_), noErr);
  ASSERT_EQ(_TXSetStyleRange(2, 4, 0x1F40004F, &bold, rec_), noErr);
  struct Case {
    SInt32 start, end;
    UInt32 records;
  };
  // The text holds plain 0-2, bold 2-4 and plain 4-6. The whole range has three runs but two
  // distinct styles, hence 2 records, and 1-5 gives the same. The empty range 3-3 still writes
  // one, the style at that point.
  for (const Case& c : {Case{0, 6, 2}, Case{0, 2, 1}, Case{3, 3, 1}, Case{1, 5, 2}}) {
    Handle out = NewHandle(0);
    ASSERT_EQ(_TXBuildStyleScrap(c.start, c.end, 0, out, rec_), noErr);
    // The list's record count is the big-endian long at byte 16.
    EXPECT_EQ(getbe32(*out + 16), c.records) << c.start << ".." << c.end;
    DisposeHandle(out);
  }
}

TEST(StyleScrapReader, RefusesAndSkipsWhatItMust) {
  // Taken before any scrap is made; the last check compares with it, so a handle kept by a refused
  // parse or a replaced object fails the test.
  const long before = LiveHandleCount();
  struct Case {
    const char* what;
    std::string bytes;
    OSErr result;
  };
  const Case cases[] = {
      {"font before ptxe", oneRecord([](TXStream* s) { _TXStream_WriteKeyDesc(s, fourcc("font"), fourcc("TEXT"), "Sans", 4); }),
       kTXErrMalformedData},
      {"name over 255 bytes", oneRecord([](TXStream* s) {
         // The ptxe key goes first because a font key without it is already malformed; this way
         // the 256-byte name is what gets refused.
         writeLong(s, "ptxe", "long", 0);
         const std::string name(256, 'n');
         _TXStream_WriteKeyDesc(s, fourcc("font"), fourcc("TEXT"), name.data(), 256);
       }),
       kTXErrMalformedData},
      {"item not a record", [] {
         std::string b = oneRecord([](TXStream*) {});
         // In a scrap with one empty record, bytes 24 to 27 hold the type of the first item,
         // overwritten here in place.
         putbe32(b.data() + 24, fourcc("list"));
         return b;
       }(),
       kTXErrMalformedData},
      {"objects with sizes", oneRecord([](TXStream* s) {
         writeLong(s, "objs", "QDpt", 0x00050006);  // before any object: ignored
         _TXStream_WriteKeyDesc(s, fourcc("obj "), fourcc("PICT"), "pic", 3);
         // The second obj replaces the first within the same style, and the size that follows
         // belongs to it: 0x00070008 reads as v 7, h 8.
         _TXStream_WriteKeyDesc(s, fourcc("obj "), fourcc("PICT"), "second", 6);
         writeLong(s, "objs", "QDpt", 0x00070008);
       }),
       noErr},
  };
  for (const Case& c : cases) {
    Handle scrap = BytesHandle(c.bytes);
    // Starts as a non-null dummy, so the null expected after a refusal shows that the parser
    // cleared it.
    Handle styles = reinterpret_cast<Handle>(1);
    EXPECT_EQ(_TXParseStyleScrap(scrap, &styles, 0, nullptr), c.result) << c.what;
    if (c.result) {
      EXPECT_EQ(styles, nullptr) << c.what;
    }
    if (styles) {
      TXObjectHandle object = reinterpret_cast<TXStyleAttributes*>(*styles)->tsObject;
      ASSERT_NE(object, nullptr);
      EXPECT_EQ(HandleBytes((**object).hData), "second");
      EXPECT_EQ((**object).size.v, 7);
      EXPECT_EQ((**object).size.h, 8);
      // Has to release the object along with the styles, or the handle count at the end would not
      // match.
      _TXForgetStyleArray(&styles);
    }
    DisposeHandle(scrap);
  }
  Handle styles = nullptr;
  EXPECT_EQ(_TXParseStyleScrap(nullptr, &styles, 0, nullptr), nilHandleErr);
  EXPECT_EQ(LiveHandleCount(), before);
}

// Fields that the single key does not carry must come back as defaults, such as direction 1 and no
// border.
TEST_F(StyleScrap, TheDefaultRulerWritesOneKey) {
  Handle out = NewHandle(0);
  ASSERT_EQ(_TXBuildRulerScrap(0, 3, out, rec_), noErr);
  EXPECT_EQ(HandleBytes(out), Fixture("weru_default_ruler.bin"));
  Handle rulers = nullptr;
  ASSERT_EQ(_TXParseRulerScrap(out, &rulers), noErr);
  ASSERT_EQ(_TXRulerArrayCount(rulers), 1);
  const TXRuler read = *reinterpret_cast<TXRuler*>(*rulers);
  EXPECT_EQ(read.alignment, 0);
  EXPECT_EQ(read.direction, 1);
  EXPECT_EQ(read.borderStyle, 0);
  DisposeHandle(rulers);
  DisposeHandle(out);
}

TEST_F(StyleScrap, RulerKeysRoundTrip) {
  const TXRuler rulers[] = {
      {-2, -1, 0, 1, 0x10000, 0x20000, 0x30000, 0x8000, 0x50000, 0x60000, 0, 0},
      {2, 0, 0, 3, -0x10000, 0, 0, 0, 0, 0, 0, 0},
      {1, 1, 0, 2, 0, 0, 0x48000, 0, 0, 0x1, 0, 0},
      {-1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  // The rulers are set one after another on the same record, so each must overwrite all that the
  // one before left: the first row's indents have to return to zero for the later rows to compare
  // equal.
  for (const TXRuler& ruler : rulers) {
    ASSERT_EQ(_TXSetRulerRange(0, 3, 0x6FF, &ruler, rec_), noErr);
    Handle out = NewHandle(0), read = nullptr;
    ASSERT_EQ(_TXBuildRulerScrap(0, 3, out, rec_), noErr);
    ASSERT_EQ(_TXParseRulerScrap(out, &read), noErr);
    ASSERT_EQ(_TXRulerArrayCount(read), 1);
    EXPECT_TRUE(_TXEqualRulers(*reinterpret_cast<TXRuler*>(*read), ruler)) << int(ruler.alignment);
    DisposeHandle(read);
    DisposeHandle(out);
  }
}

// A key of the wrong type is skipped, not refused: parsing returns noErr and the field keeps its
// default. The lein sent as long leaves 0, while riin sent as fixd gives 0x20000, which is 2.0 in
// 16.16. The pjst sent as TEXT leaves alignment 0, but LDIR sent as enum is taken and gives -1.
TEST(RulerScrapReader, TakesMeasuresOnlyAsFixedPoint) {
  Handle scrap = BytesHandle(oneRecord([](TXStream* s) {
    writeLong(s, "lein", "long", 0x10000);
    writeLong(s, "riin", "fixd", 0x20000);
    writeLong(s, "pjst", "TEXT", fourcc("full"));
    writeLong(s, "BBRD", "enum", fourcc("NONE"));
    writeLong(s, "LDIR", "enum", fourcc("R->L"));
  }));
  Handle rulers = nullptr;
  ASSERT_EQ(_TXParseRulerScrap(scrap, &rulers), noErr);
  const TXRuler r = *reinterpret_cast<TXRuler*>(*rulers);
  EXPECT_EQ(r.leftIndent, 0);
  EXPECT_EQ(r.rightIndent, 0x20000);
  EXPECT_EQ(r.alignment, 0);
  EXPECT_EQ(r.borderStyle, 0);
  EXPECT_EQ(r.direction, -1);
  DisposeHandle(rulers);
  DisposeHandle(scrap);
}

}  // namespace
