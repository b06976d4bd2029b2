// Fonts and text: the family registry, metrics, widths and where drawn text lands.
#include "platform/core/pstring.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/draw/paint.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"

#include "drawsupport.h"
#include "tests/support/fontfamilies.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The toolkit needs its application object before fonts can be used, so the suite creates it once
// ahead of the first test.
class Text : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
};

// Gives an empty string for a number that belongs to no family.
std::string nameOf(SInt16 family) {
  Str255 name;
  GetFontName(family, name);
  return std::string(PascalView(name));
}

SInt16 numberOf(const char* name) {
  Str255 pascal;
  CopyCStringToPascal(name, pascal);
  // Starting at -1 shows that a 0 really came from GetFNum, which reports an unknown name that
  // way.
  SInt16 family = -1;
  GetFNum(pascal, &family);
  return family;
}

TEST_F(Text, ClassicFamiliesAndInstalledOnesHaveStableNumbers) {
  // The lookup ignores case, as the lower-case name in the next line shows.
  EXPECT_EQ(numberOf("Times"), kFontIDTimes);
  EXPECT_EQ(numberOf("helvetica"), kFontIDHelvetica);
  EXPECT_EQ(numberOf("Geneva"), kFontIDGeneva);
  EXPECT_EQ(nameOf(kFontIDCourier), "Courier");
  EXPECT_EQ(nameOf(applFont), nameOf(GetAppFont()));
  // The two lookups report an unknown name differently: GetFNum gives 0, while
  // FMGetFontFamilyFromName gives kInvalidFontFamily.
  EXPECT_EQ(numberOf("No Such Family"), 0);
  KV_REQUIRE_FONT_FAMILY("DejaVu Sans", "fonts-dejavu-core");
  const SInt16 dejavu = numberOf("DejaVu Sans");
  // Installed families outside the classic set are numbered from 1024 up.
  EXPECT_GE(dejavu, 1024);
  EXPECT_EQ(nameOf(dejavu), "DejaVu Sans");
  EXPECT_EQ(nameOf(900), "");
  Str255 name;
  EXPECT_EQ(FMGetFontFamilyName(900, name), kFMInvalidFontFamilyErr);
  CopyCStringToPascal("No Such Family", name);
  EXPECT_EQ(FMGetFontFamilyFromName(name), kInvalidFontFamily);
}

TEST_F(Text, InstalledFontsOfAScriptAreNumberedInItsRange) {
  struct Case {
    SInt16 script;
    const char* family;  // an installed family that writes the script
    bool rightToLeft;
  };
  const Case cases[] = {{1, "Noto Sans CJK JP", false}, {3, "Noto Sans CJK KR", false}, {5, "DejaVu Sans", true},
                        {25, "Noto Sans CJK SC", false}};
  KV_REQUIRE_FONT_FAMILY("Noto Sans CJK JP", "fonts-noto-cjk");
  KV_REQUIRE_FONT_FAMILY("DejaVu Sans", "fonts-dejavu-core");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    EXPECT_EQ(GetScriptVariable(c.script, smScriptEnabled), 1);
    EXPECT_EQ(GetScriptVariable(c.script, smScriptRight), c.rightToLeft ? 1 : 0);
    const SInt16 appFont = SInt16(GetScriptVariable(c.script, smScriptAppFond));
    EXPECT_EQ(nameOf(appFont), c.family);  // the preferred family
    // Each script owns 512 numbers: script 1 starts at 0x4000, script 3 at 0x4400 and script 25 at
    // 0x7000. The ranges cannot overlap, so a number alone tells its script, and Roman numbers
    // stay below 0x4000.
    const int first = 0x3E00 + 512 * c.script;
    EXPECT_GE(appFont, first);
    EXPECT_LT(appFont, first + 512);
    Str255 name;
    CopyCStringToPascal(c.family, name);
    // One installed family can have several numbers, one for each script it is offered in; the
    // lookup with a script must return that script's number.
    EXPECT_EQ(FMGetFontFamilyFromNameInScript(name, c.script), appFont);
    EXPECT_LT(FMGetFontFamilyFromName(name), 0x4000);  // the same family's Roman number
    UInt32 encoding = 0;
    EXPECT_EQ(FMGetFontFamilyTextEncoding(appFont, &encoding), noErr);
    EXPECT_EQ(encoding, UInt32(c.script));
  }
  EXPECT_EQ(GetScriptVariable(0, smScriptAppFond), GetAppFont());
  EXPECT_EQ(GetScriptVariable(4, smScriptEnabled), 0);  // Arabic: no table here
  Str255 roman;
  CopyCStringToPascal("Liberation Serif", roman);
  EXPECT_EQ(FMGetFontFamilyFromNameInScript(roman, 1), kInvalidFontFamily);  // writes no Japanese
}

TEST_F(Text, AScriptFamilyMeasuresAndDrawsTwoByteCharactersWhole) {
  const SInt16 japanese = SInt16(GetScriptVariable(1, smScriptAppFond));
  const std::string kana = "\x82\xA0\x82\xA2";  // two full-width kana in the Japanese encoding
  // The same four bytes are two characters in the Japanese font and four in Geneva. A leadWidth of
  // -1 marks the font where 0x82 is an ordinary character and selects the other set of checks.
  const struct {
    SInt16 font;
    int leadWidth;  // the lead byte's width standing alone
    SInt32 firstSize;
  } cases[] = {{japanese, 0, 2}, {kFontIDGeneva, -1, 1}};
  for (const auto& c : cases) {
    TestWorld world(1, 80, 30);
    TextFont(c.font);
    TextSize(12);
    SInt16 width = -1;
    // The result is the number of bytes in the character at that offset, and its width comes back
    // through the last argument.
    EXPECT_EQ(CharacterAt(kana.data(), 4, 0, &width), c.firstSize);
    EXPECT_EQ(CharacterAt(kana.data(), 1, 0, nullptr), 1);  // a lead byte with nothing after it
    if (c.leadWidth >= 0) {
      EXPECT_EQ(CharWidth(0x82), c.leadWidth);
      EXPECT_EQ(width, 12);  // one em, as the font's kana are
      // Two characters of 12 pixels each; the lead bytes add nothing of their own.
      EXPECT_EQ(TextWidth(kana.data(), 0, 4), 24);
    } else {
      EXPECT_EQ(TextWidth(kana.data(), 0, 4), CharWidth(0x82) + CharWidth(0xA0) + CharWidth(0x82) + CharWidth(0xA2));
    }
    MoveTo(2, 20);
    DrawText(kana.data(), 0, 4);
    // Drawing must move the pen by exactly the measured width, or text drawn in pieces would not
    // join up.
    EXPECT_EQ(CurrentPort()->pnLoc.h, 2 + TextWidth(kana.data(), 0, 4));
  }
  // The kana's ink is not the Mac Roman characters of the same bytes.
  TestWorld script(1, 40, 30), roman(1, 40, 30);
  for (auto [world, font] : {std::pair{&script, japanese}, std::pair{&roman, SInt16(kFontIDGeneva)}}) {
    // Each world has its own font settings and drawing goes to the current one, so the world is
    // selected before the font is set.
    SetGWorld(world->world(), nullptr);
    TextFont(font);
    TextSize(12);
    MoveTo(2, 20);
    DrawText(kana.data(), 0, 2);
  }
  EXPECT_NE(script.rows(Rect{0, 0, 30, 40}), roman.rows(Rect{0, 0, 30, 40}));
  // Comparing with a blank world proves that the kana left ink at all; the check above would also
  // pass if only the Roman text had been drawn.
  EXPECT_NE(script.rows(Rect{0, 0, 30, 40}), TestWorld(1, 40, 30).rows(Rect{0, 0, 30, 40}));
}

TEST_F(Text, StringWidthIsTheSumOfCharWidths) {
  TestWorld world(32, 10, 10);
  TextFont(kFontIDGeneva);
  TextSize(12);
  for (Style face : {Style(normal), Style(bold), Style(italic | extend), Style(condense), Style(outline)}) {
    TextFace(face);
    Str255 s;
    CopyCStringToPascal("Kestravox draws \x8E l'\xE9t\xE9", s);
    int sum = 0;
    // A Pascal string keeps its length in byte 0, so the characters run from 1 to s[0].
    for (int i = 1; i <= s[0]; ++i) sum += CharWidth(s[i]);
    EXPECT_GT(sum, 0);
    EXPECT_EQ(StringWidth(s), sum) << int(face);
    // s + 1 skips the length byte, so offset 3 with count 4 covers s[4] to s[7].
    EXPECT_EQ(TextWidth(s + 1, 3, 4), CharWidth(s[4]) + CharWidth(s[5]) + CharWidth(s[6]) + CharWidth(s[7]));
  }
  TextFace(normal);
  const SInt16 plain = CharWidth('m');
  TextFace(extend);
  // The extended style widens each character by one pixel.
  EXPECT_EQ(CharWidth('m'), plain + 1);
}

TEST_F(Text, StringAtTwentyThirtySitsOnBaselineThirty) {
  TestWorld world(32, 200, 60);
  TextFont(kFontIDGeneva);
  TextSize(12);
  Str255 s;
  CopyCStringToPascal("HHHH", s);
  MoveTo(20, 30);
  DrawString(s);
  // These start outside the world, so the first inked pixel replaces them, and a string that draws
  // nothing fails the checks below.
  int top = 1000, bottom = -1, left = 1000;
  for (int v = 0; v < 60; ++v)
    for (int h = 0; h < 200; ++h)
      if (world.pixel(h, v) != 0xFFFFFF) {
        top = std::min(top, v);
        bottom = std::max(bottom, v);
        left = std::min(left, h);
      }
  EXPECT_EQ(bottom, 29);  // capitals end on the row above the baseline
  EXPECT_GE(top, 30 - 12);
  // The first letter may start up to two pixels right of the pen, because a glyph can have blank
  // space on its left side.
  EXPECT_GE(left, 20);
  EXPECT_LE(left, 22);
  Point pen;
  GetPen(&pen);
  EXPECT_EQ(pen.h, 20 + StringWidth(s));
  EXPECT_EQ(pen.v, 30);

  // Descenders go below it.
  CopyCStringToPascal("gggg", s);
  MoveTo(100, 30);
  DrawString(s);
  bool below = false;
  // Row 30 is the first row below the baseline, so any ink from here on belongs to the descenders.
  for (int v = 30; v < 40; ++v)
    for (int h = 100; h < 160; ++h) below = below || world.pixel(h, v) != 0xFFFFFF;
  EXPECT_TRUE(below);
}

TEST_F(Text, FontInfoAndTextModes) {
  TestWorld world(1, 100, 30);
  TextFont(kFontIDTimes);
  TextSize(18);
  FontInfo info;
  GetFontInfo(&info);
  EXPECT_GT(info.ascent, 10);
  EXPECT_GT(info.descent, 0);
  EXPECT_GE(info.widMax, CharWidth('W'));
  FontInfo fetched;
  ASSERT_EQ(FetchFontInfo(kFontIDTimes, 18, normal, &fetched), noErr);
  EXPECT_EQ(fetched.ascent, info.ascent);

  // srcCopy paints the cells in the back colour; xor twice restores.
  const Rect all{0, 0, 30, 100};
  // The world is painted black first, so that the white cell behind the character can be seen.
  PaintRect(&all);
  TextMode(srcCopy);
  MoveTo(5, 20);
  DrawChar('I');
  // This is the top left corner of the character cell, one ascent above the baseline.
  EXPECT_EQ(world.pixel(5, 20 - info.ascent), 0u);  // cell background, now white
  TextMode(srcXor);
  const std::vector<UInt8> before = world.snapshot();
  MoveTo(40, 20);
  DrawChar('W');
  EXPECT_NE(world.snapshot(), before);
  // Drawing a character moves the pen, so it has to be put back for the second W to cover the
  // first exactly.
  MoveTo(40, 20);
  DrawChar('W');
  EXPECT_EQ(world.snapshot(), before);
}

TEST_F(Text, SizeZeroIsTwelve) {
  TestWorld world(8, 10, 10);
  TextFont(kFontIDHelvetica);
  TextSize(0);
  const SInt16 zero = CharWidth('a');
  TextSize(12);
  EXPECT_EQ(CharWidth('a'), zero);
}

TEST_F(Text, JustifiedTextSpreadsSlopOverSpaces) {
  TestWorld world(1, 300, 30);
  TextFont(kFontIDGeneva);
  TextSize(12);
  const char text[] = "a b c  ";
  // The array ends with a zero byte that is not part of the text, so the length is 7.
  const SInt32 length = SInt32(sizeof text - 1);
  EXPECT_EQ(VisibleLength(text, length), 5);
  const Point one{1, 1};
  // Portions are fixed-point numbers with 16 fraction bits, so 2 << 16 means two spaces. The text
  // has four spaces in all, two of them at the end.
  EXPECT_EQ(PortionLine(text, length, smOnlyStyleRun, one, one), 2 << 16);    // trailing blanks take none
  EXPECT_EQ(PortionLine(text, length, smMiddleStyleRun, one, one), 4 << 16);  // mid-line they do
  MoveTo(10, 20);
  DrawJustified(text, length, 7 << 16, smOnlyStyleRun, one, one);
  Point pen;
  GetPen(&pen);
  // The trailing blanks get no share of the slop but still take their normal width, so the pen
  // moves by the whole text plus 7.
  EXPECT_EQ(pen.h, 10 + TextWidth(text, 0, SInt16(length)) + 7);
  // The "c" starts 7 pixels further right than in plain text.
  TestWorld plain(1, 300, 30);
  TextFont(kFontIDGeneva);
  TextSize(12);
  MoveTo(10, 20);
  DrawText(text, 0, SInt16(length));
  // Scans column by column from the left and returns the first column with ink, or -1 if there is
  // none.
  auto firstInkAfter = [](const TestWorld& w, int from) {
    for (int h = from; h < 300; ++h)
      for (int v = 0; v < 30; ++v)
        if (w.pixel(h, v)) return h;
    return -1;
  };
  TextFace(normal);
  // Four characters, "a b ", come before the "c", so this is where its cell starts in the plain
  // text.
  const int cPlain = 10 + TextWidth(text, 0, 4);
  EXPECT_EQ(firstInkAfter(world, cPlain + 7) - 7, firstInkAfter(plain, cPlain));
}

TEST_F(Text, MeasuredEdgesMeetWhereJustifiedTextIsDrawn) {
  TestWorld world(32, 300, 30);
  TextFont(kFontIDGeneva);
  TextSize(12);
  const char text[] = "a b c  ";
  const SInt32 length = SInt32(sizeof text - 1);
  const Point one{1, 1};
  // Seven characters have eight edges: one before each character and one after the last.
  SInt16 edges[8];
  MeasureJustified(text, length, 7 << 16, edges, smOnlyStyleRun, one, one);
  // Starting at 0 makes the final pen position equal to the drawn width, so it can be compared
  // with the last edge directly.
  MoveTo(0, 20);
  DrawJustified(text, length, 7 << 16, smOnlyStyleRun, one, one);
  Point pen;
  GetPen(&pen);
  EXPECT_EQ(edges[0], 0);
  EXPECT_EQ(edges[length], pen.h);
  // Index 4 is the edge just before the "c".
  EXPECT_EQ(edges[4], TextWidth(text, 0, 4) + 7);  // both spaces before "c" took their share
  EXPECT_EQ(edges[2] - edges[1], CharWidth(' ') + 3);  // 7 pixels over two spaces: 3, then 4
}

TEST_F(Text, GlyphsThousandsOfPointsHighMoveThePenWithoutFailing) {
  TestWorld world(1, 100, 100);
  TextFont(kFontIDGeneva);
  // Font metrics are 16-bit values, and at this size one that overflowed could come out negative,
  // which the checks below would catch.
  TextSize(32000);
  FontInfo info;
  GetFontInfo(&info);
  EXPECT_GE(info.ascent, 0);
  EXPECT_GE(info.descent, 0);
  MoveTo(0, 50);
  DrawText("ab", 0, 2);
  Point pen;
  GetPen(&pen);
  EXPECT_EQ(pen.h, TextWidth("ab", 0, 2));
}

TEST_F(Text, SetCPixelSetsOnePixelInsideTheClipOnly) {
  TestWorld world(32, 20, 20);
  const Rect clip{0, 0, 10, 10};
  ClipRect(&clip);
  const RGBColor blue{0, 0, 0xFFFF};
  // The arguments are column, then row. The second call is outside the clip, which ends before
  // column 10, and must leave its pixel white.
  SetCPixel(3, 4, &blue);
  SetCPixel(12, 4, &blue);
  // The mask keeps the three colour bytes; a full 16-bit blue of 0xFFFF becomes 0xFF.
  EXPECT_EQ(world.pixel(3, 4) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(world.pixel(12, 4) & 0xFFFFFF, 0xFFFFFFu);
  // The rectangle is row 4 alone, columns 0 to 5.
  EXPECT_EQ(world.rows(Rect{4, 0, 5, 6})[0], "...#..");
}

TEST_F(Text, UnderlineRunsUnderTheWholeWidth) {
  TestWorld world(1, 100, 30);
  TextFont(kFontIDGeneva);
  TextSize(12);
  TextFace(underline);
  Str255 s;
  CopyCStringToPascal("a b", s);
  MoveTo(10, 20);
  DrawString(s);
  const int width = StringWidth(s);
  // The line is on row 21, just under the baseline at 20. It must also cover the space between the
  // letters and stop exactly where the string's width ends.
  for (int h = 10; h < 10 + width; ++h) EXPECT_EQ(world.pixel(h, 21), 1u) << h;
  EXPECT_EQ(world.pixel(10 + width, 21), 0u);
}

}  // namespace
