// Text of the scripts beyond Roman: run directions and their visual order, the multi-script line
// break and byte types, composed text choosing its script, grayed text, erase hooks and the saved
// drawing state.
#include "editsupport.h"
#include "textsupport.h"

#include "platform/core/draw/region.h"
#include "platform/core/memory.h"
#include "platform/core/scriptcharacters.h"
#include "platform/core/textencoding.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/keyboardscript.h"
#include "render/renderers/pens.h"
#include "shell/globals.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txsmartfont.h"
#include "textengine/editing/txupdate.h"
#include "textengine/txarrays.h"
#include "textengine/txattributes.h"
#include "textengine/txcomposedtext.h"
#include "textengine/txdraw.h"
#include "textengine/txfonts.h"
#include "textengine/txhooks.h"
#include "textengine/txinfo.h"
#include "textengine/txlayout.h"
#include "textengine/txmeasure.h"
#include "textengine/txportstate.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include <gtest/gtest.h>

#include <QTextBoundaryFinder>

#include <set>
#include <string>
#include <vector>

namespace {

// Fixture for tests that build text in several scripts and compare the engine's answers with
// positions, byte patterns or pixels worked out independently. Most work on an EditRecord whose
// byte ranges get their script through their font, then ask for offsets, carets, words or drawing.
// The keyboard script outlives a test, so teardown returns it to Roman even when an ASSERT has
// ended the test early; drawing needs the GUI application created once for the suite.
class Scripts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  void TearDown() override { KeyScript(smRoman); }
};

// The font family stands for the script here: giving a run this font is what makes the tests'
// bytes Hebrew or Japanese to the engine.
SInt16 appFontOf(ScriptCode script) { return SInt16(GetScriptVariable(script, smScriptAppFond)); }

// Gives [start, end) the application font of a script.
void setScript(TXHandle rec, SInt32 start, SInt32 end, ScriptCode script) {
  // The mode passed below names the font alone, so the zeroed size, face and colour in this struct
  // are not part of the request.
  TXStyleAttributes style{};
  style.tsFont = appFontOf(script);
  ASSERT_EQ(_TXSetStyleRange(start, end, kTXCopyFont, &style, rec), noErr);
  // The lines are recalculated at once because callers go straight on to read line entries and
  // caret positions. A failed ASSERT leaves only this helper, which must return void for it; the
  // calling test carries on with the failure recorded.
  ASSERT_EQ(TXCalText(rec), noErr);
}

// Characters in a script's bytes, one code each.
std::string scriptBytes(ScriptCode script, std::u32string_view characters) {
  std::string bytes;
  for (const char32_t c : characters) {
    // A negative code means that the script has no such character. The EXPECT names it in hex,
    // since the wrong bytes that follow would be hard to interpret.
    const int code = ScriptCodeOfCharacter(*ScriptTableOf(UInt32(script)), c);
    EXPECT_GE(code, 0) << std::hex << UInt32(c);
    // A code above 0xFF takes two bytes, high byte first: U+3042 in Japanese is 0x82A0 and gives
    // 82, then A0. Hebrew codes fit in one byte, so there byte offsets equal character offsets.
    if (code > 0xFF) bytes += char(code >> 8);
    bytes += char(code);
  }
  return bytes;
}

// Segment-loop callback that appends each segment's start offset to the vector passed through
// data. Returning false lets the loop go on to the next segment, so the vector ends up in the
// order of the visits.
Boolean noteStart(const TXLineEntry*, const TXStyleAttributes*, const TXRuler*, const char*, SInt32 start, SInt32,
                  SInt16, TXHandle, void* data) {
  static_cast<std::vector<SInt32>*>(data)->push_back(start);
  return false;
}

TEST_F(Scripts, AHebrewRunRunsRightToLeftAndComesFirstOnARightToLeftLine) {
  EditRecord rec("ab\xE0\xE1");
  setScript(rec, 2, 4, smHebrew);
  TXSegmentDirectionData line{0, rec};
  // Segment 0 is the Roman "ab" and segment 1 the two Hebrew bytes; true means right to left.
  EXPECT_FALSE(GetSegmentDirection(0, &line));
  EXPECT_TRUE(GetSegmentDirection(1, &line));
  TXRuler rightToLeft{};
  // A direction of -1 makes the paragraph right to left, 0 left to right. Caret directions in
  // these tests use the same two values.
  rightToLeft.direction = -1;
  ASSERT_EQ(_TXSetRulerRange(0, 4, kTXRulerDirection, &rightToLeft, rec), noErr);
  // The same line is walked twice. Without flagBidi the segments come in text order, 0 then 2,
  // although the paragraph runs right to left. With it they come from the left edge: the Hebrew at
  // 2 stands left of "ab", so 2 comes before 0.
  const struct {
    bool bidi;
    std::vector<SInt32> starts;
  } cases[] = {{false, {0, 2}}, {true, {2, 0}}};
  for (const auto& c : cases) {
    if (c.bidi)
      (*static_cast<TXHandle>(rec))->flags |= flagBidi;
    else
      (*static_cast<TXHandle>(rec))->flags &= ~flagBidi;
    std::vector<SInt32> starts;
    _TXSegmentLoop(0, 0, noteStart, &starts, rec);
    EXPECT_EQ(starts, c.starts) << (c.bidi ? "visual order" : "logical order");
  }
}

// Where each text handed to the line-break hook begins, and the run's start in it.
std::vector<std::pair<SInt32, SInt32>> breakCalls;
// Records the call and passes it on unchanged to the standard line break, so installing it does
// not alter the layout. Subtracting the record's text pointer turns the text argument into an
// offset in the record.
SInt16 noteBreakCall(const char* text, SInt32 length, SInt32 runStart, SInt32 runEnd, Fixed* width,
                     SInt32* breakOffset, TXHandle rec) {
  breakCalls.emplace_back(SInt32(text - TXTextPtr(rec)), runStart);
  return _TXStdLineBreak(text, length, runStart, runEnd, width, breakOffset, rec);
}

TEST_F(Scripts, EachScriptOfALineIsASegmentOfItsOwn) {
  // The literal is split before "cd" because c and d are hex digits: joined up, they would be read
  // as part of the \xA2 escape. The bytes are "ab" at 0, two kana at 2 to 5 and "cd" at 6.
  EditRecord rec("ab\x82\xA0\x82\xA2" "cd");
  setScript(rec, 2, 6, smJapanese);
  ASSERT_TRUE((*static_cast<TXHandle>(rec))->flags & flagMultiScript);
  const TXLineBreakProcPtr hook = noteBreakCall;
  // The hook is handed over by address: TXSetInfo gets a pointer to the procedure pointer.
  ASSERT_EQ(TXSetInfo(fourcc("lbrk"), &hook, rec), noErr);
  // The list is global and may hold calls from earlier layouts, so it is emptied right before the
  // one layout being checked.
  breakCalls.clear();
  ASSERT_EQ(TXCalText(rec), noErr);
  // Each script's run is handed over as a text of its own: the pointers begin at 0, 2 and 6, and
  // the run start within each is 0. A run start of 2 or 6 would mean that the whole line had been
  // passed.
  EXPECT_EQ(breakCalls, (std::vector<std::pair<SInt32, SInt32>>{{0, 0}, {2, 0}, {6, 0}}));
  EXPECT_EQ((*static_cast<TXHandle>(rec))->nLines, 1);
  std::vector<SInt32> starts;
  _TXSegmentLoop(0, 0, noteStart, &starts, rec);
  EXPECT_EQ(starts, (std::vector<SInt32>{0, 2, 6}));
}

// "abc " + a Hebrew word + " def", the word in a Hebrew font, in a paragraph of the direction.
class MixedDirections {
 public:
  // The twelve bytes are "abc " at 0 to 3, four one-byte Hebrew letters at 4 to 7 and " def" at 8
  // to 11. Checks in this body are EXPECTs because a fatal ASSERT cannot be used in a constructor.
  explicit MixedDirections(SInt16 paragraphDirection)
      : rec_("abc " + scriptBytes(smHebrew, U"\u05E9\u05DC\u05D5\u05DD") + " def") {
    setScript(rec_, 4, 8, smHebrew);
    TXRuler ruler{};
    ruler.direction = paragraphDirection;
    EXPECT_EQ(_TXSetRulerRange(0, 12, kTXRulerDirection, &ruler, rec_), noErr);
    EXPECT_EQ(TXCalText(rec_), noErr);
  }
  operator TXHandle() const { return rec_; }
  EditRecord& record() { return rec_; }
  // The caret position of an offset on its character's side.
  LongPoint point(SInt32 offset) const {
    LongPoint p{};
    // Where directions meet, one offset has two caret places. Offset 4 is both the end of "abc "
    // and the right edge of the first Hebrew letter; asking with the direction of the character
    // that starts there picks the letter's edge.
    TXGetPoint(offset, TXGetRunDirection(offset, rec_) ? -1 : 0, &p, nullptr, rec_);
    return p;
  }

 private:
  EditRecord rec_;
};

TEST_F(Scripts, ClicksAndPointsFollowTheVisualOrderOfBothDirections) {
  for (const SInt16 paragraph : {SInt16(0), SInt16(-1)}) {
    SCOPED_TRACE(paragraph ? "right-to-left paragraph" : "left-to-right paragraph");
    MixedDirections rec(paragraph);
    ASSERT_TRUE((*static_cast<TXHandle>(rec))->flags & flagBidi);
    std::vector<SInt16> directions;
    for (SInt32 at = 0; at < 12; ++at) directions.push_back(TXGetRunDirection(at, rec));
    // 1 marks right to left. The pattern is the same for both paragraph directions, since the
    // paragraph places the runs but does not turn the letters within them.
    EXPECT_EQ(directions, (std::vector<SInt16>{0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0}));
    TXParaInfo info{};
    TXGetParaInfo(0, &info, rec);
    const TXLineEntry& line = TXLines(rec)[0];
    // In a right-to-left paragraph the unused width of the line lies to the left of the text, so
    // the pen starts lineSlop in. In the other paragraph it starts at the edge.
    EXPECT_EQ(_TXCalcPenIndent(&line, &info.paraRuler, rec), paragraph ? line.lineSlop : 0);
    // The Hebrew letters run right to left; the Roman words sit on the paragraph's sides.
    EXPECT_GT(rec.point(4).h, rec.point(7).h);
    EXPECT_EQ(rec.point(0).h > rec.point(8).h, paragraph != 0);
    // The caret at the line start stands before "abc" on either side.
    LongPoint rightToLeftSide{};
    TXGetPoint(0, -1, &rightToLeftSide, nullptr, rec);
    EXPECT_EQ(rightToLeftSide.h, rec.point(0).h);
    // A click one pixel into each character answers that character's offset.
    for (SInt32 at = 0; at < 12; ++at) {
      const LongPoint p = rec.point(at);
      // LongPoint holds v before h. A Hebrew letter extends to the left of its caret, so a point
      // inside it is one pixel less; a Roman one is one pixel more. That close to the leading
      // edge, the click must answer this offset and not the next.
      const LongPoint inside{p.v + 1, p.h + (directions[size_t(at)] ? -1 : 1)};
      EXPECT_EQ(TXGetOffset(&inside, nullptr, rec), at) << "offset " << at << " drawn at " << p.h;
    }
  }
}

TEST_F(Scripts, LeftAndRightArrowsStepToTheVisuallyAdjacentCaret) {
  // Where the two directions of a caret give every offset a place of its own (a right-to-left
  // keyboard in a right-to-left paragraph that starts with Roman text has two places no offset
  // shows).
  const struct {
    SInt16 paragraph;
    ScriptCode keyboard;
  } cases[] = {{0, smRoman}, {0, smHebrew}, {-1, smRoman}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.paragraph ? "right-to-left" : "left-to-right") + " paragraph, keyboard " +
                 std::to_string(c.keyboard));
    MixedDirections rec(c.paragraph);
    KeyScript(c.keyboard);
    // All carets of a case are asked for in the keyboard's direction, the side on which the arrow
    // keys are expected to move.
    const SInt16 direction = c.keyboard == smHebrew ? -1 : 0;
    std::vector<SInt32> places;
    for (SInt32 at = 0; at <= 12; ++at) {
      LongPoint p{};
      TXGetPoint(at, direction, &p, nullptr, rec);
      places.push_back(p.h);
    }
    // The search below needs distinct places: if two of the thirteen offsets shared one, "nearest
    // to the left" would have no single answer.
    ASSERT_EQ(std::set<SInt32>(places.begin(), places.end()).size(), places.size());
    for (SInt32 at = 0; at <= 12; ++at) {
      // The offsets whose places are nearest to the left and to the right; the offset itself at an end.
      SInt32 left = at, right = at;
      // Finds the visual neighbours by brute force from the places alone. In a left-to-right
      // paragraph with a Roman keyboard the places run 0 1 2 3 4 7 6 5 8 and on to 12 from the
      // left, so right from 4 gives 7 and left from 8 gives 5.
      for (SInt32 other = 0; other <= 12; ++other) {
        const SInt32 h = places[size_t(other)], here = places[size_t(at)];
        if (h < here && (left == at || h > places[size_t(left)])) left = other;
        if (h > here && (right == at || h < places[size_t(right)])) right = other;
      }
      // The first argument is 0 for the left arrow and 1 for the right. At either end of the line
      // the expected answer is the starting offset itself.
      EXPECT_EQ(_TXArrowOffset(0, at, rec), left) << "left from " << at;
      EXPECT_EQ(_TXArrowOffset(1, at, rec), right) << "right from " << at;
    }
  }
}

TEST_F(Scripts, ASelectionAcrossDirectionsHilitesWhereItsCharactersAreDrawn) {
  // The first two ranges cross a direction boundary and can hilite in separate pieces. In the
  // left-to-right paragraph, 2 to 6 takes "c", the space and the first two Hebrew letters, which
  // stand at the right of their word, leaving letters 6 and 7 as a gap in between.
  const std::pair<SInt32, SInt32> selections[] = {{2, 6}, {5, 10}, {4, 8}, {0, 12}, {6, 7}};
  for (const SInt16 paragraph : {SInt16(0), SInt16(-1)}) {
    MixedDirections rec(paragraph);
    for (const auto& [start, end] : selections) {
      SCOPED_TRACE(std::to_string(start) + "-" + std::to_string(end) + (paragraph ? " right to left" : ""));
      // The region belongs to the caller, hence the DisposeRgn at the end of each round.
      RgnHandle rgn = TXGetHiliteRgn(start, end, rec);
      ASSERT_NE(rgn, nullptr);
      for (SInt32 at = 0; at < 12; ++at) {
        // The middle of the character: between its edge on its own side and the next offset's.
        const SInt16 direction = TXGetRunDirection(at, rec) ? -1 : 0;
        LongPoint a{}, b{};
        SInt16 height = 0;
        TXGetPoint(at, direction, &a, &height, rec);
        // The far edge is asked for in this character's own direction, not the next one's. For
        // character 7, offset 8 in direction -1 is the left edge of the Hebrew word; in direction
        // 0 it would be the word's right edge and the middle would fall on other letters.
        TXGetPoint(at + 1, direction, &b, nullptr, rec);
        const Point middle{SInt16(a.v + height / 2), SInt16((a.h + b.h) / 2)};
        EXPECT_EQ(bool(PtInRgn(middle, rgn)), start <= at && at < end) << "character " << at;
      }
      DisposeRgn(rgn);
    }
  }
}

// Which pixels of the record's world differ from a picture of it taken before.
std::vector<std::string> changedSince(const std::vector<std::vector<UInt32>>& before, const TestWorld& world) {
  // Rows are built as text, with # for a changed pixel, so that a failed comparison prints as a
  // picture. The earlier picture sets the size compared, and the world must be at least that
  // large.
  std::vector<std::string> rows;
  for (size_t v = 0; v < before.size(); ++v) {
    std::string row;
    for (size_t h = 0; h < before[v].size(); ++h) row += world.pixel(int(h), int(v)) != before[v][h] ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::vector<UInt32>> pixelsOf(const TestWorld& world, int width, int height) {
  // Indexed by row and then column, the order in which changedSince reads it, while pixel takes
  // the column first.
  auto pixels = std::vector<std::vector<UInt32>>(size_t(height), std::vector<UInt32>(size_t(width)));
  for (int v = 0; v < height; ++v)
    for (int h = 0; h < width; ++h) pixels[size_t(v)][size_t(h)] = world.pixel(h, v);
  return pixels;
}

// The same picture for pixels inside the rectangles.
std::vector<std::string> inside(std::initializer_list<Rect> rects, int width, int height) {
  // Right and bottom edges are exclusive, as in any Rect. The rectangles must lie within width and
  // height, as the rows are indexed without a check; an empty list gives the picture of no change.
  std::vector<std::string> rows(size_t(height), std::string(size_t(width), '.'));
  for (const Rect& r : rects)
    for (int v = r.top; v < r.bottom; ++v)
      for (int h = r.left; h < r.right; ++h) rows[size_t(v)][size_t(h)] = '#';
  return rows;
}

TEST_F(Scripts, EachHebrewLetterIsDrawnWhereItsCaretPositionsPutIt) {
  constexpr int kWidth = 200, kHeight = 100;  // the record's world
  for (const SInt16 paragraph : {SInt16(0), SInt16(-1)}) {
    SCOPED_TRACE(paragraph ? "right-to-left paragraph" : "left-to-right paragraph");
    MixedDirections rec(paragraph);
    TXUpdate(nullptr, rec);
    const TXLineEntry& line = TXLines(rec)[0];
    // The line's ascent field also carries the paragraph-start bit, which is masked off before the
    // ascent is added to the line's top to give the baseline.
    const SInt16 baseline = SInt16((*static_cast<TXHandle>(rec))->destRect.top + line.lineOrigin +
                                   (line.lineAscent & ~kTXParagraphStartBit));
    for (SInt32 at = 4; at < 8; ++at) {
      SCOPED_TRACE(at);
      // Between the letter's right-to-left caret (its right) and the next one's (its left).
      LongPoint next{}, here{};
      TXGetPoint(at + 1, -1, &next, nullptr, rec);
      TXGetPoint(at, -1, &here, nullptr, rec);
      const SInt16 left = SInt16(next.h), right = SInt16(here.h);
      ASSERT_LT(left, right);
      // A fresh world for each letter, drawn with plain drawing calls, gives the reference pixels
      // free of the engine's own positioning.
      TestWorld alone(32, kWidth, kHeight);
      ForeColor(blackColor);
      TextFont(appFontOf(smHebrew));
      // The size comes from the letter's style run, since setScript changed only the font.
      TextSize(TXStyles(rec)[TXStyleRuns(rec)[TXOffsetToRun(at, rec)].styleIndex].style.tsSize);
      MoveTo(left, baseline);
      // Draws one byte, with the pen at the letter's left edge. Even for Hebrew the pen starts
      // there, because the letter's caret lies on its right.
      DrawText(TXTextPtr(rec), SInt16(at), 1);
      // Only the letter's own width is compared, so its neighbours in the record's world do not
      // count. Vertically the cell runs from 20 pixels above the baseline to 8 below.
      const Rect cell{SInt16(baseline - 20), left, SInt16(baseline + 8), right};
      EXPECT_EQ(rec.record().world().rows(cell), alone.rows(cell));
    }
  }
}

TEST_F(Scripts, TheCaretStandsOnTheKeyboardsSideAndHidesWhereItWasDrawn) {
  constexpr int kWidth = 200, kHeight = 100;  // the record's world
  MixedDirections rec(0);
  TestWorld& world = rec.record().world();
  TXSetSelection(4, 4, rec);
  TXUpdate(nullptr, rec);
  // Taken before any caret is drawn; each later comparison is made against this picture, so just
  // the caret's pixels can differ.
  const auto hidden = pixelsOf(world, kWidth, kHeight);
  Rect leftToRight, rightToLeft;
  _TXGetCaretRect(4, 0, &leftToRight, rec);
  _TXGetCaretRect(4, -1, &rightToLeft, rec);
  ASSERT_NE(leftToRight.left, rightToLeft.left) << "offset 4 stands on a direction boundary";
  // Split: the upper half on the given side, the lower half on the other.
  _TXDrawCaret(4, 0, true, rec);
  Rect upper = leftToRight, lower = rightToLeft;
  upper.bottom = lower.top = SInt16((leftToRight.top + leftToRight.bottom) / 2);
  EXPECT_EQ(changedSince(hidden, world), inside({upper, lower}, kWidth, kHeight));
  // The same call again takes the split caret off, so the steps that follow start from the hidden
  // picture.
  _TXDrawCaret(4, 0, true, rec);
  // With a Hebrew keyboard the caret is shown on the right-to-left side, and after the keyboard
  // went back to Roman, a redraw and a blink still hide the same pixels.
  KeyScript(smHebrew);
  TXActivate(rec);
  _TXBlinkCaret(rec);
  ASSERT_TRUE((*static_cast<TXHandle>(rec))->flags & flagCaretVisible);
  EXPECT_EQ(changedSince(hidden, world), inside({rightToLeft}, kWidth, kHeight));
  // The keyboard changes while the caret is showing on the Hebrew side. The next blink has to
  // clear the place where the caret was drawn, not the one the Roman keyboard would choose, or a
  // stray bar would remain there.
  KeyScript(smRoman);
  TXUpdate(nullptr, rec);
  _TXBlinkCaret(rec);
  EXPECT_EQ(changedSince(hidden, world), inside({}, kWidth, kHeight));
  // With the old caret gone, the next blink shows it on the side that fits the Roman keyboard.
  _TXBlinkCaret(rec);
  EXPECT_EQ(changedSince(hidden, world), inside({leftToRight}, kWidth, kHeight));
}

TEST_F(Scripts, ScriptLinesBreakAndClicksLandBetweenWholeCharacters) {
  // The calls below have no record to take a font from, so the measuring depends on the font of
  // the current port, here the Japanese one.
  CurrentWorld world(appFontOf(smJapanese));
  const std::string japanese = "\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8";  // five kana
  // Pixel positions are Fixed, with the whole pixels in the upper sixteen bits, so adding 0x10000
  // moves one pixel. The loop tries 0 to 69.
  for (Fixed pixel = 0; pixel < Fixed(70) << 16; pixel += 0x10000) {
    Boolean leading = false;
    Fixed left = 0;
    // Each kana takes two bytes, so an odd offset would fall between the halves of a character.
    EXPECT_EQ(_TXMeasurePixelToChar(japanese.data(), 10, 0, pixel, &leading, &left) % 2, 0) << (pixel >> 16);
  }
  const std::string roman = "abc def ghi";
  // Widths go from 1 pixel upwards in steps of 3, from too narrow for a single kana to wide enough
  // for the whole text.
  for (Fixed width = 0x10000; width < Fixed(400) << 16; width += 0x30000) {
    Fixed left = width;
    // Starts at an odd value, so an offset left untouched would fail the even check below.
    SInt32 offset = 1;
    const SInt16 result = _TXStdLineBreak(japanese.data(), 10, 0, 10, &left, &offset, nullptr);
    EXPECT_EQ(offset % 2, 0) << "width " << (width >> 16);
    EXPECT_TRUE(result == kTXBreakAtWord || result == kTXBreakOverflow || (result == kTXBreakInsideWord && offset == 0))
        << result;
  }
  // A second world with its default font becomes the one measured in, as the Roman comparison must
  // not use the Japanese font.
  CurrentWorld romanWorld;
  for (Fixed width : {Fixed(10) << 16, Fixed(40) << 16, Fixed(500) << 16}) {
    // The width left is updated in place, so each routine gets its own copy. Result, offset and
    // remaining width must all agree: on Roman text the standard break has to behave just like the
    // Roman one.
    Fixed leftStd = width, leftRoman = width;
    SInt32 offsetStd = 1, offsetRoman = 1;
    EXPECT_EQ(_TXStdLineBreak(roman.data(), 11, 0, 11, &leftStd, &offsetStd, nullptr),
              _TXRomanLineBreak(roman.data(), 11, 0, 11, &leftRoman, &offsetRoman, nullptr));
    EXPECT_EQ(offsetStd, offsetRoman);
    EXPECT_EQ(leftStd, leftRoman);
  }
}

TEST_F(Scripts, ByteTypesOfTwoByteText) {
  const char* text = "a\x82\xA0" "b";
  // 0 is a whole one-byte character, -1 the first byte of a pair and 1 the second. In Roman the
  // same bytes are four separate characters, so each offset answers 0.
  const SInt16 japanese[] = {0, -1, 1, 0};
  for (SInt16 offset = 0; offset < 4; ++offset) {
    EXPECT_EQ(_TXStdCharByte(text, offset, smJapanese, nullptr), japanese[offset]) << offset;
    EXPECT_EQ(_TXStdCharByte(text, offset, smRoman, nullptr), 0) << offset;
  }
}

TEST_F(Scripts, EditingKeepsTwoByteCharactersWhole) {
  // After the single "a" the kana begin at the odd offsets 1 and 3 and the text ends at 5, so here
  // an odd offset is a character boundary.
  EditRecord rec("a\x82\xA0\x82\xA2");
  setScript(rec, 1, 5, smJapanese);
  ASSERT_TRUE((*static_cast<TXHandle>(rec))->flags & flagDoubleByte);
  EXPECT_EQ(TXCharByte(3, rec), -1);
  EXPECT_EQ(TXCharByte(4, rec), 1);
  SInt32 start = 0, end = 0;
  // Offset 2 is the second byte of the first kana, yet the word returned has to start and end on
  // whole characters.
  TXFindWord(2, -1, &start, &end, rec);
  EXPECT_EQ(start % 2, 1);
  EXPECT_EQ(end % 2, 1);
  TXSetSelection(5, 5, rec);
  rec.type("\x1C");  // left arrow: over the whole character
  EXPECT_EQ(rec.selection(), std::make_pair(3, 3));
  TXSetSelection(5, 5, rec);
  rec.type("\b");
  // One backspace removes both bytes of the last kana; taking only the byte before the caret would
  // leave a lone 0x82.
  EXPECT_EQ(rec.text(), "a\x82\xA0");
}

TEST_F(Scripts, ATypedFirstByteWaitsForItsSecondOnlyInATwoByteTypingFont) {
  const struct {
    SInt32 caret;  // after a Roman letter, after a kana
    ScriptCode keyboard;
    // After the Roman letter, 0x82 is a character in its own right and appears at once. After the
    // kana it is the first half of a pair, so the text stays as it was until 0xA4 arrives and both
    // go in together.
    std::string afterFirst, afterSecond;
  } cases[] = {
      {1, smRoman, "a\x82\x82\xA0", "a\x82\xA4\x82\xA0"},
      {3, smJapanese, "a\x82\xA0", "a\x82\xA0\x82\xA4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caret);
    KeyScript(c.keyboard);
    EditRecord rec("a\x82\xA0");
    setScript(rec, 1, 3, smJapanese);
    TXSetSelection(c.caret, c.caret, rec);
    rec.type("\x82");
    EXPECT_EQ(rec.text(), c.afterFirst);
    rec.type("\xA4");
    EXPECT_EQ(rec.text(), c.afterSecond);
  }
}

// "ab" in Courier, a Hebrew word, "cd" in the application font.
TEST_F(Scripts, TheTypingFontFollowsTheKeyboardToTheNearestFontOfItsScript) {
  // The text is "ab" at 0 to 1, Hebrew at 2 to 5 and "cd" at 6 to 7. Caret 5 is inside the Hebrew
  // run, so a Roman keyboard has to look back past that run to find Courier in "ab".
  const SInt16 courier = kFontIDCourier, hebrew = appFontOf(smHebrew), roman = appFontOf(smRoman);
  const struct {
    SInt32 caret;
    ScriptCode keyboard;
    bool noSync;
    SInt16 font;
  } cases[] = {
      {8, smRoman, false, roman},    // the run's own font is of the keyboard's script
      {5, smRoman, false, courier},  // the nearest Roman run before the caret
      {8, smHebrew, false, hebrew},  // the Hebrew run before
      {1, smHebrew, false, hebrew},  // none before: the script's application font
      {5, smRoman, true, hebrew},    // the feature keeps the run's font
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.caret) + (c.noSync ? " without sync" : ""));
    EditRecord rec("ab" + scriptBytes(smHebrew, U"\u05E9\u05DC\u05D5\u05DD") + "cd");
    TXStyleAttributes style{};
    style.tsFont = courier;
    ASSERT_EQ(_TXSetStyleRange(0, 2, kTXCopyFont, &style, rec), noErr);
    setScript(rec, 2, 6, smHebrew);
    TXFeatureFlag(featureNoKeyboardSync, c.noSync ? 1 : 0, rec);
    TXSetSelection(c.caret, c.caret, rec);
    // Brings the typing style into step while the keyboard is still Roman, so that the size noted
    // next is the one the caret's run gives.
    _TXSynchNullStyle(rec);
    const SInt16 size = (*static_cast<TXHandle>(rec))->nullStyle.tsSize;
    // A typing style already in step follows a later switch of the keyboard too.
    KeyScript(c.keyboard);
    _TXSynchNullStyle(rec);
    EXPECT_EQ((*static_cast<TXHandle>(rec))->nullStyle.tsFont, c.font);
    // Following the keyboard replaces the font only; the size has to survive the switch.
    EXPECT_EQ((*static_cast<TXHandle>(rec))->nullStyle.tsSize, size);
    // Teardown runs once after the whole test, so each case puts the keyboard back for the next
    // one.
    KeyScript(smRoman);
  }
}

TEST_F(Scripts, WordsOfAScriptRunAreTheUnicodeWordsInWholeCharacters) {
  const struct {
    ScriptCode script;
    std::u32string text;
  } cases[] = {
      {smJapanese, U"\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8\u3092\u8AAD\u3080"},
      {smHebrew, U"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const std::string bytes = scriptBytes(c.script, c.text);
    EditRecord rec(bytes);
    setScript(rec, 0, SInt32(bytes.size()), c.script);
    // The byte where each character begins, then the end.
    std::vector<SInt32> byteOf;
    // Maps character numbers to byte offsets, stepping two bytes where TXCharByte reports a first
    // byte. The eleven Japanese characters give 0, 2, 4 up to 22, the Hebrew ones 0 to 9.
    for (SInt32 at = 0; at < SInt32(bytes.size()); at += TXCharByte(at, rec) == -1 ? 2 : 1) byteOf.push_back(at);
    byteOf.push_back(SInt32(bytes.size()));
    ASSERT_EQ(byteOf.size(), c.text.size() + 1);
    // Every character used here is one UTF-16 unit, so character number i is also the finder's
    // position i. Text beyond U+FFFF would break that match.
    const QString units = QString::fromUcs4(c.text.data(), qsizetype(c.text.size()));
    for (size_t i = 0; i < c.text.size(); ++i) {
      QTextBoundaryFinder finder(QTextBoundaryFinder::Word, units);
      finder.setPosition(qsizetype(i));
      const qsizetype before = finder.isAtBoundary() ? qsizetype(i) : finder.toPreviousBoundary();
      // Looking for the previous boundary moves the finder, so it is set back before the search
      // forward. For a letter of the second Hebrew word the two searches give 5 and 9; the space
      // at 4 is a word of its own, 4 to 5.
      finder.setPosition(qsizetype(i));
      const qsizetype after = finder.toNextBoundary();
      SInt32 start = -1, end = -1;
      TXFindWord(byteOf[i], 1, &start, &end, rec);  // a double click on the character
      EXPECT_EQ(start, byteOf[size_t(before)]) << "character " << i;
      EXPECT_EQ(end, byteOf[size_t(after)]) << "character " << i;
    }
  }
}

TEST_F(Scripts, CharacterTypesOfAScriptFollowTheUnicodeCategories) {
  // Bit 15 of the type marks a two-byte character and is combined with its class. A Japanese
  // font's plain "a" is one byte and goes without it.
  constexpr SInt16 twoByte = SInt16(0x8000);
  const struct {
    ScriptCode script;
    char32_t character;
    SInt16 type;
  } cases[] = {
      {smHebrew, U'\u05E9', kTXCharEuroLetter},             // shin
      {smHebrew, U'\u05BC', kTXCharEuroLetter},             // a point marks its letter
      {smHebrew, U'\u2013', kTXCharPunct | kTXPunctNormal},  // dash
      {smHebrew, U'\u20AA', kTXCharPunct | kTXPunctSymbol},  // sheqel sign
      {smHebrew, U'1', kTXCharPunct | kTXPunctNumber},
      {smJapanese, U'a', kTXCharLetter},
      {smJapanese, U'\u3042', SInt16(kTXCharEuroLetter | twoByte)},
      {smJapanese, U'\u3000', SInt16(kTXCharPunct | kTXPunctBlank | twoByte)},
      {smJapanese, U'\uFF11', SInt16(kTXCharPunct | kTXPunctNumber | twoByte)},
      {smJapanese, U'\uFF0B', SInt16(kTXCharPunct | kTXPunctSymbol | twoByte)},
      {smJapanese, U'\u3001', SInt16(kTXCharPunct | kTXPunctNormal | twoByte)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.script) + " U+" + std::to_string(UInt32(c.character)));
    // After another letter of the script, so the character need not begin the text.
    const std::string before = scriptBytes(c.script, c.script == smJapanese ? U"\u3044" : U"\u05D0");
    const std::string bytes = before + scriptBytes(c.script, std::u32string(1, c.character));
    // Starts behind the leading letter, at 1 for Hebrew and 2 for Japanese. Both bytes of a
    // two-byte character must answer the same type.
    for (SInt16 offset = SInt16(before.size()); offset < SInt16(bytes.size()); ++offset)
      EXPECT_EQ(_TXStdCharType(bytes.data(), offset, c.script, nullptr), c.type) << "byte " << offset;
  }
}

TEST_F(Scripts, ARomanFontSetBySmartModeChangesOnlyRomanText) {
  const std::string text = "ab\x82\xA0\x82\xA2" "cd";
  const SInt16 courier = kFontIDCourier, japanese = appFontOf(smJapanese);
  const struct {
    const char* name;
    SInt32 japaneseStart, japaneseEnd;  // the run in the Japanese font
    // The smart bit limits the font to text of its own script; the further bit lets it reach Roman
    // letters inside a run of another script. With all eight bytes in the Japanese font, the smart
    // bit alone therefore changes nothing, while without it even the kana turn to Courier.
    UInt32 mode;
    std::vector<SInt16> fonts;  // of each byte afterwards
  } cases[] = {
      {"by script", 2, 6, UInt32(kTXCopyFont) | kTXSmartFont,
       {courier, courier, japanese, japanese, japanese, japanese, courier, courier}},
      {"into the Japanese run's Roman letters", 0, 8, UInt32(kTXCopyFont) | kTXSmartFont | kTXSmartFontIntoOtherRuns,
       {courier, courier, japanese, japanese, japanese, japanese, courier, courier}},
      {"not into other runs", 0, 8, UInt32(kTXCopyFont) | kTXSmartFont, std::vector<SInt16>(8, japanese)},
      {"without the smart bit", 2, 6, kTXCopyFont, std::vector<SInt16>(8, courier)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EditRecord rec(text);
    setScript(rec, c.japaneseStart, c.japaneseEnd, smJapanese);
    TXSetSelection(0, 8, rec);
    TXStyleAttributes style{};
    style.tsFont = courier;
    ASSERT_EQ(TXSetStyle(c.mode, &style, rec), noErr);
    std::vector<SInt16> fonts;
    for (SInt32 at = 0; at < 8; ++at)
      fonts.push_back(TXStyles(rec)[TXStyleRuns(rec)[TXOffsetToRun(at, rec)].styleIndex].style.tsFont);
    EXPECT_EQ(fonts, c.fonts);
    EXPECT_EQ(RecordProblems(rec), "");
  }
  // The font attribute goes by script into other runs.
  EditRecord rec(text);
  setScript(rec, 0, 8, smJapanese);
  // Offset 0 is Roman "a" and offset 2 the first kana, both in one Japanese run beforehand. The
  // attribute has to split that run and change only the letters.
  ASSERT_EQ(TXSetOneAttribute(0, 8, fourcc("font"), &courier, sizeof courier, rec), noErr);
  EXPECT_EQ(TXStyles(rec)[TXStyleRuns(rec)[TXOffsetToRun(0, rec)].styleIndex].style.tsFont, courier);
  EXPECT_EQ(TXStyles(rec)[TXStyleRuns(rec)[TXOffsetToRun(2, rec)].styleIndex].style.tsFont, japanese);
}

TEST_F(Scripts, ComposedTextTakesAScriptThatHoldsIt) {
  EditRecord rec;
  TXActivate(rec);  // composition goes to the active field, whose switch of font brings the keyboard along
  struct Case {
    std::u16string text;
    OSErr result;
    ScriptCode script;
    std::string bytes;
  };
  // The cases share one record, so their order matters: each starts from the typing font the last
  // one left. "a" is expected in Japanese only because the kana came before it, and the second
  // U+00E9 has to come back from Korean.
  const Case cases[] = {
      {u"\u00E9", noErr, smRoman, "\x8E"},
      {u"\u3042\u3044\u3046", noErr, smJapanese, "\x82\xA0\x82\xA2\x82\xA4"},
      {u"a", noErr, smJapanese, "a"},  // the typing style's script holds it: no switch
      {u"\uD55C", noErr, smKorean, "\xC7\xD1"},
      {u"\u00E9", noErr, smRoman, "\x8E"},
      {u"\U0001F600", kTXErrUnsupportedEncoding, smRoman, ""},  // nothing holds it: nothing changes
  };
  Handle bytes = NewHandle(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bytes));
    ScriptCode script = -1;
    // One handle serves all the cases, so it is emptied before each; otherwise bytes of the last
    // case could be mistaken for a result.
    SetHandleSize(bytes, 0);
    EXPECT_EQ(TXComposedTextInScript(c.text.data(), SInt32(c.text.size()), bytes, &script, rec), c.result);
    if (c.result != noErr) continue;
    EXPECT_EQ(script, c.script);
    EXPECT_EQ(std::string(*bytes, size_t(GetHandleSize(bytes))), c.bytes);
    _TXSynchNullStyle(rec);
    // Checks that the switch reached the typing style too: after another sync its font still
    // belongs to the script just chosen.
    EXPECT_EQ(_TXFontFamilyToScript((*static_cast<TXHandle>(rec))->nullStyle.tsFont), c.script);
  }
  DisposeHandle(bytes);
}

// The foreground each drawn segment had.
std::vector<RGBColor> drawnColours;
// Stands in for the drawing routine: it puts nothing on the screen and only notes the foreground
// colour in force when the segment would be drawn.
void noteColour(const char*, SInt32, Fixed, SInt16, TXHandle) {
  RGBColor fore;
  GetForeColor(&fore);
  drawnColours.push_back(fore);
}

TEST_F(Scripts, TextOfAnInactiveFieldDrawsGrayed) {
  EditRecord rec("ab");
  const TXDrawTextProcPtr hook = noteColour;
  ASSERT_EQ(TXSetInfo(fourcc("draw"), &hook, rec), noErr);
  RGBColor gray{0, 0, 0};
  grayTextRGB(&gray);
  for (const bool inactive : {false, true}) {
    // The background state is a global, not part of the record, so the same record is drawn under
    // both values and the global is cleared after the loop.
    mainglobals.inbackground = inactive;
    drawnColours.clear();
    _TXDrawLines(0, 0, false, rec);
    // "ab" is a single run and gives one drawn segment. This check comes before the list is
    // indexed, since an uninstalled hook would leave it empty.
    ASSERT_EQ(drawnColours.size(), 1u);
    const RGBColor expected = inactive ? gray : RGBColor{0, 0, 0};
    EXPECT_EQ(drawnColours[0].red, expected.red) << inactive;
    EXPECT_EQ(drawnColours[0].blue, expected.blue) << inactive;
  }
  mainglobals.inbackground = 0;
}

TEST_F(Scripts, EraseHooksAndTheSavedDrawingState) {
  EditRecord rec("ab");
  // Installing swaps the record's erase routine for the colourising one, and removing puts the
  // standard one back.
  ASSERT_EQ(TXInstallEraseHook(rec), noErr);
  EXPECT_EQ((*static_cast<TXHandle>(rec))->eraseHook, _TXColorizedErase);
  ASSERT_EQ(TXRemoveEraseHook(rec), noErr);
  EXPECT_EQ((*static_cast<TXHandle>(rec))->eraseHook, _TXStdErase);

  // Pen, mode and font are set to unusual values first, so the test can tell saved values from
  // defaults.
  PenSize(3, 3);
  TextMode(srcXor);
  TextFont(kFontIDTimes);
  TXQDEnvironment environment;
  // Saving also resets the port for text drawing: the pen goes back to one pixel and the mode to
  // srcOr, while the former values stay in the environment.
  _TXSaveQDEnvironment(CurrentPort(), &environment);
  EXPECT_EQ(CurrentPort()->pnSize.h, 1);
  EXPECT_EQ(CurrentPort()->txMode, srcOr);
  // Font and colour are changed after the save, so their return below can only come from the
  // restore.
  TextFont(kFontIDCourier);
  ForeColor(redColor);
  _TXRestoreQDEnvironment(&environment);
  EXPECT_EQ(CurrentPort()->pnSize.h, 3);
  EXPECT_EQ(CurrentPort()->txMode, srcXor);
  EXPECT_EQ(CurrentPort()->txFont, kFontIDTimes);
  EXPECT_EQ(CurrentPort()->rgbFgColor.green, 0);
  // Red is the telling component: it is 0 in the black foreground that was saved, but not in the
  // red set afterwards.
  EXPECT_EQ(CurrentPort()->rgbFgColor.red, 0);
}

}  // namespace
