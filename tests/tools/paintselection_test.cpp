// Paint selections through scripted drags of the lasso and select tools: making them by the
// modifiers, dragging them (lifted, copied, clamped, locked), clearing and cutting, the
// clipboard picture and pasting, paint text with its keys, the idle display and the cursors.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/core/memory.h"
#include "platform/gui/cursors.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/pictreader.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/scrap.h"
#include "tests/tools/paintfixture.h"
#include "tools/paintants.h"
#include "tools/paintkeys.h"
#include "tools/paintpixels.h"
#include "tools/paintselection.h"

namespace {

// Rect lists top, left, bottom, right, so the graphic is 150 rows of 200 pixels and the square 40
// by 40. That is the 1600 pixels the tests below keep counting.
constexpr Rect kPaint{20, 20, 170, 220};
constexpr Rect kSquare{60, 60, 100, 100};

// Rectangles are compared as text so that a failed expectation prints the four edges, in the order
// top, left, bottom, right.
std::string show(const Rect& r) {
  return std::to_string(r.top) + "," + std::to_string(r.left) + "," + std::to_string(r.bottom) + "," +
         std::to_string(r.right);
}

// A paint graphic over (20, 20, 220, 170) holding a black square at (60, 60)-(100, 100).
class PaintSelection : public PaintTools {
 protected:
  // The base set-up must come first, since it opens the card window the graphic is added to. The
  // new graphic's bytes are zero, which is kWhite, so only the square needs filling.
  void SetUp() override {
    PaintTools::SetUp();
    paintgraphic(kPaint);
    fill(kSquare, kBlack);
  }
  // Writes straight into the graphic's data, past the tools, undo and selections. Nothing is
  // clipped, so r must lie inside kPaint or the write leaves the handle.
  void fill(const Rect& r, UInt8 colour) {
    for (SInt16 v = r.top; v < r.bottom; ++v)
      for (SInt16 h = r.left; h < r.right; ++h) (*image())[offset(v, h)] = char(colour);
  }
  // Reads through pixel(), which looks at the last graphic of the card, while fill() writes to the
  // first. The two agree as long as the card holds just one.
  int inked(const Rect& r, UInt8 colour = kBlack) {
    int n = 0;
    for (SInt16 v = r.top; v < r.bottom; ++v) n += count(v, r.left, r.right, colour);
    return n;
  }
  Handle image() { return at(cards_, 0).data; }
  // One byte a pixel and 200 bytes a row, so (60, 60) is at 40 * 200 + 40 = 8040. The 200 is the
  // width of kPaint and has to change with it.
  long offset(SInt16 v, SInt16 h) { return long(v - kPaint.top) * 200 + (h - kPaint.left); }
  // A read-only view for the checks; tests that change a setting write to mainglobals itself.
  const globalrecord& g = mainglobals;
};

// Each row turns 0xF8 left by phase plus row bits. Phase 3 starts at 0xC7, and its row 7 turns by
// 10, which is 2 modulo 8, giving 0xE3. Phase 8 is a full turn and equals phase 0.
TEST_F(PaintSelection, TheAntsPatternOfAPhaseIsF8RotatedByPhaseAndRow) {
  const Pattern zero = antsphase(0);
  const UInt8 expected[8] = {0xF8, 0xF1, 0xE3, 0xC7, 0x8F, 0x1F, 0x3E, 0x7C};
  EXPECT_EQ(std::memcmp(zero.pat, expected, 8), 0);
  const Pattern three = antsphase(3);
  EXPECT_EQ(three.pat[0], 0xC7);
  EXPECT_EQ(three.pat[7], 0xE3);
  EXPECT_EQ(std::memcmp(antsphase(8).pat, expected, 8), 0);
}

TEST_F(PaintSelection, DraggingARectangleSelectionMovesItsPixelsKeepsACopyWithOptionAndStopsAtTheEdge) {
  struct Case {
    const char* what;
    UInt16 keys;
    SInt16 toh;
    Rect moved;  // where the square lands
    int leftbehind;
  };
  // The drag starts at h 80, so ending at 180 moves everything 100 to the right and the square
  // from 60 to 160. Ending at 260 asks for 180, but the selection's right edge, 110, can only go
  // to 220. It moves 110, and the square lands at 170.
  const Case cases[] = {
      {"a plain drag", 0, 180, Rect{60, 160, 100, 200}, 0},
      {"an option drag", optionKey, 180, Rect{60, 160, 100, 200}, 1600},
      {"past the edge", 0, 260, Rect{60, 170, 100, 210}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fill(kPaint, kWhite);
    fill(kSquare, kBlack);
    // This drag begins where nothing is selected and so makes a selection. The next one begins at
    // (80, 80), inside it, and therefore moves it.
    EXPECT_EQ(drag(toolselect, Point{50, 50}, Point{110, 110}), 0);
    ASSERT_TRUE(g.rectselecton);
    EXPECT_TRUE(g.inplaceselect);
    EXPECT_EQ(show(g.selectionrect), show(Rect{50, 50, 110, 110}));
    EXPECT_EQ(drag(toolselect, Point{80, 80}, Point{80, c.toh}, c.keys), 0);
    EXPECT_FALSE(g.inplaceselect) << "the moved selection floats";
    EXPECT_EQ(g.selectionrect.right - g.selectionrect.left, 60) << "it keeps its size";
    // A floating selection's pixels are not in the image yet. Ending the selection puts them
    // there, so the counts must come after it.
    killselect();
    EXPECT_EQ(inked(c.moved), 1600);
    EXPECT_EQ(inked(Rect{60, 60, 100, c.moved.left}), c.leftbehind);
    EXPECT_EQ(inked(kPaint), 1600 + c.leftbehind);
  }
}

TEST_F(PaintSelection, ShiftAtTheClickLocksTheDragToItsFirstAxis) {
  mainglobals.dragspeed = 1;
  drag(toolselect, Point{50, 50}, Point{110, 110});
  // The path goes 10 down and 100 across. With the lock the square keeps rows 60 to 100; without
  // it, it would sit 10 rows lower and only 1200 of its pixels would fall in the counted
  // rectangle.
  drag(toolselect, Point{80, 80}, Point{90, 180}, shiftKey);
  killselect();
  EXPECT_EQ(inked(Rect{60, 160, 100, 200}), 1600);
}

TEST_F(PaintSelection, TheModifiersOfARectangleShapeTheSelection) {
  // White fully enclosed by black shows whether a lasso's mask takes in the inside of a shape or
  // just its black pixels.
  fill(Rect{75, 75, 85, 85}, kWhite);  // a hole in the square
  struct Case {
    const char* what;
    UInt16 keys;
    Rect frame;
    bool lasso, rectangle;
    Rect selected;
  };
  const Case cases[] = {
      {"no keys: the rectangle", 0, Rect{50, 50, 110, 110}, false, true, Rect{50, 50, 110, 110}},
      {"command: shrunk to the shapes", cmdKey, Rect{50, 50, 110, 110}, false, true, kSquare},
      {"option: a lasso of the shapes", optionKey, Rect{50, 50, 110, 110}, true, false, kSquare},
      {"command over white: nothing", cmdKey, Rect{110, 110, 150, 150}, false, false, Rect{}},
      {"option over white: nothing", optionKey, Rect{110, 110, 150, 150}, false, false, Rect{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both kinds are ended because a case may leave either. The first case leaves 50 to 110
    // selected, and the next drag, starting at (50, 50), would move that selection instead of
    // making a new one.
    killselect();
    killasso();
    drag(toolselect, Point{c.frame.top, c.frame.left}, Point{c.frame.bottom, c.frame.right}, c.keys);
    EXPECT_EQ(bool(g.lassoon), c.lasso);
    EXPECT_EQ(bool(g.rectselecton), c.rectangle);
    // When nothing was selected the rectangle has no meaning, so it is compared only for the cases
    // that end with a selection.
    if (c.lasso || c.rectangle) {
      EXPECT_EQ(show(g.selectionrect), show(c.selected));
    }
    if (c.lasso) {
      EXPECT_TRUE(maskbit(62, 62));
      EXPECT_TRUE(maskbit(80, 80)) << "the hole belongs to the shape";
      EXPECT_FALSE(maskbit(55, 55)) << "the white around it does not";
    }
  }
}

TEST_F(PaintSelection, ALassoTakesTheShapesOnlyTheBlackOrTheWholeAreaByItsKeys) {
  // A scripted drag is a straight path: the lasso is that line, across the square's row 80.
  struct Case {
    const char* what;
    UInt16 keys;
    SInt16 left, right;
    bool whiteselected;
  };
  // The black on row 80 runs from 60 to 100, and that is what the first two cases keep. Option
  // keeps the whole path from 40 to 120; the right edge is exclusive, hence 121.
  const Case cases[] = {
      {"no keys", 0, 60, 100, false},
      {"command", cmdKey, 60, 100, false},
      {"option", optionKey, 40, 121, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No selection is ended between cases: the former lasso begins at 60, so a drag from h 40
    // starts outside it and makes a new one.
    EXPECT_EQ(drag(toollasso, Point{80, 40}, Point{80, 120}, c.keys), 0);
    ASSERT_TRUE(g.lassoon);
    EXPECT_EQ(g.selectionrect.left, c.left);
    EXPECT_EQ(g.selectionrect.right, c.right);
    EXPECT_TRUE(maskbit(80, 70));
    EXPECT_EQ(maskbit(80, 50), c.whiteselected);
    // This pixel is black too, but ten rows below the path, so being black is not enough to be
    // selected.
    EXPECT_FALSE(maskbit(90, 70));
  }
  EXPECT_EQ(click(toollasso, Point{130, 130}), 0);
  EXPECT_FALSE(g.lassoon) << "a lasso without an area selects nothing";
  // Row 130 lies below the square, so the path crosses only white pixels.
  EXPECT_EQ(drag(toollasso, Point{130, 40}, Point{130, 200}), 0);
  EXPECT_FALSE(g.lassoon) << "nor one around white alone";
}

TEST_F(PaintSelection, DraggingALassoSelectionMovesOnlyItsOwnPixels) {
  drag(toollasso, Point{80, 40}, Point{80, 120});
  // The drag below must start on a selected pixel to move the lasso. (90, 70) is in the black
  // square but not on the selected row.
  ASSERT_TRUE(ptinlasso(cards_, Point{80, 70}));
  EXPECT_FALSE(ptinlasso(cards_, Point{90, 70}));
  // The lasso is made before the grey is laid down. The colour 7 differs from both black and
  // white, so a pixel the drop overwrites by mistake would show.
  fill(Rect{20, 150, 170, 220}, 7);  // grey under where it goes
  EXPECT_EQ(drag(toollasso, Point{80, 70}, Point{80, 170}), 0);
  EXPECT_TRUE(g.lassoon);
  EXPECT_EQ(g.selectionrect.left, 160);
  killasso();
  EXPECT_EQ(pixel(80, 165), kBlack);
  EXPECT_EQ(pixel(80, 70), kWhite) << "lifted";
  EXPECT_EQ(pixel(81, 70), kBlack) << "the next row was not selected";
  EXPECT_EQ(pixel(79, 165), 7) << "the grey beside the lasso stays";
}

// The clipboard's 'PICT' bytes.
std::string clipboardpicture() {
  // Asks for the size first, then fills a string of that length. An empty string means there is no
  // scrap or no picture on it.
  ScrapRef scrap = nullptr;
  Size size = 0;
  if (GetCurrentScrap(&scrap) != noErr || GetScrapFlavorSize(scrap, fourcc("PICT"), &size) != noErr) return {};
  std::string bytes(size_t(size), '\0');
  GetScrapFlavorData(scrap, fourcc("PICT"), &size, bytes.data());
  return bytes;
}

void putpicture(const std::string& bytes) {
  ScrapRef scrap = nullptr;
  // Clearing starts a new scrap and makes older references stale, so the reference is fetched
  // after it. The bytes go in unchecked, which lets a test put a damaged picture on the clipboard.
  ClearCurrentScrap();
  GetCurrentScrap(&scrap);
  PutScrapFlavor(scrap, fourcc("PICT"), 0, Size(bytes.size()), bytes.data());
}

// A picture of a black rectangle filling the frame.
std::string blackpicture(Rect frame) {
  GWorldPtr world = nullptr;
  // The world can be smaller than the frame because drawing is recorded into the picture while it
  // is open, not painted into these pixels.
  const Rect bounds{0, 0, 10, 10};
  EXPECT_EQ(NewGWorld(&world, 8, &bounds, nullptr, nullptr, 0), noErr);
  CGrafPtr port = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&port, &device);
  SetGWorld(world, nullptr);
  PicHandle picture = OpenPicture(&frame);
  PaintRect(&frame);
  // The picture belongs to the port it was opened in, so it is closed before the former port and
  // device come back and the world is disposed of.
  ClosePicture();
  SetGWorld(port, device);
  DisposeGWorld(world);
  const auto bytes = reinterpret_cast<Handle>(picture);
  // A picture is an ordinary handle, so its whole contents are copied by handle size, and before
  // KillPicture frees them.
  std::string out(*bytes, size_t(GetHandleSize(bytes)));
  KillPicture(picture);
  return out;
}

TEST_F(PaintSelection, ALassoSelectionCopiedCarriesItsCommentAndPastesBackAsALasso) {
  drag(toolselect, Point{50, 50}, Point{110, 110}, optionKey);
  ASSERT_TRUE(g.lassoon);
  EXPECT_EQ(copybits(), 0);
  const std::string bytes = clipboardpicture();
  ASSERT_FALSE(bytes.empty());
  int comments = 0, bits = 0;
  // Walks the picture's opcodes and counts events: exactly one comment of kind 12345 and a single
  // block of pixels are expected.
  EXPECT_EQ(ReadPicture(reinterpret_cast<const UInt8*>(bytes.data()), Size(bytes.size()),
                        [&](const PictState&, const PictEvent& e) {
                          comments += e.kind == PictEventKind::comment && e.commentKind == 12345;
                          bits += e.kind == PictEventKind::bits;
                        }),
            noErr);
  EXPECT_EQ(comments, 1);
  EXPECT_EQ(bits, 1);
  Rect frame;
  auto handle = reinterpret_cast<PicHandle>(NewHandle(Size(bytes.size())));
  std::memcpy(*handle, bytes.data(), bytes.size());
  EXPECT_EQ(show(*QDGetPictureBounds(handle, &frame)), show(kSquare));
  DisposeHandle(reinterpret_cast<Handle>(handle));

  // The graphic's centre is (95, 120), so a 40 by 40 picture lands at 75 to 115 by 100 to 140.
  // That only touches the old square's right edge at 100, so the two counts below share no pixel.
  pastebits();
  EXPECT_TRUE(g.lassoon);
  EXPECT_FALSE(g.rectselecton);
  EXPECT_FALSE(g.inplaceselect);
  EXPECT_EQ(show(g.selectionrect), show(Rect{75, 100, 115, 140})) << "centred on the paint graphic";
  EXPECT_TRUE(maskbit(80, 110));
  killasso();
  EXPECT_EQ(inked(Rect{75, 100, 115, 140}), 1600);
  EXPECT_EQ(inked(kSquare), 1600) << "the lasso in place when the paste came stays in the image";
}

TEST_F(PaintSelection, PastedPicturesArePlacedByTheirFrameOrTheSelectionAndDamagedOnesAreRefused) {
  // No tool has run in this test to put the graphic up for painting, so it is done here before the
  // first paste.
  ASSERT_EQ(putupbits(cards_, 0, 0), 0);
  putpicture(blackpicture(Rect{0, 0, 300, 400}));
  pastebits();
  EXPECT_TRUE(g.rectselecton);
  EXPECT_EQ(show(g.selectionrect), show(kPaint)) << "larger than the graphic: the part inside";
  clearbits();

  // A rectangle selection decides where and how large the paste is: the 5 by 5 picture is
  // stretched to 20 rows of 40 pixels, the 800 counted below.
  drag(toolselect, Point{110, 110}, Point{130, 150});
  putpicture(blackpicture(Rect{0, 0, 5, 5}));
  pastebits();
  EXPECT_EQ(show(g.selectionrect), show(Rect{110, 110, 130, 150}));
  killselect();
  EXPECT_EQ(inked(Rect{110, 110, 130, 150}), 800) << "scaled into the selection";

  putpicture(blackpicture(Rect{0, 50, 40, 10}));
  pastebits();
  EXPECT_EQ(g.selectionrect.right - g.selectionrect.left, 0) << "left past right: no width";
  clearbits();

  std::string damaged = blackpicture(Rect{0, 0, 40, 40});
  // The cut takes the end of the picture and leaves its frame readable. A refused paste must leave
  // no selection and no changed pixel, which is why the count is taken beforehand.
  damaged.resize(damaged.size() - 6);
  putpicture(damaged);
  const int before = inked(kPaint);
  pastebits();
  EXPECT_FALSE(g.rectselecton || g.lassoon);
  EXPECT_EQ(inked(kPaint), before);
}

TEST_F(PaintSelection, CuttingAFloatingSelectionLeavesTheImageAndCuttingOneInPlaceLeavesWhite) {
  drag(toolselect, Point{50, 50}, Point{110, 110});
  EXPECT_EQ(copybits(), 0);
  killselect();
  pastebits();
  ASSERT_TRUE(g.rectselecton);
  clearbits();
  EXPECT_FALSE(g.rectselecton);
  EXPECT_EQ(inked(kPaint), 1600) << "the pasted pixels went, the image is as it was";

  // Unlike the pasted pixels, this selection is still part of the image, so clearing it whitens
  // the graphic itself.
  selallbits();
  EXPECT_EQ(show(g.selectionrect), show(kPaint));
  clearbits();
  EXPECT_EQ(inked(kPaint), 0);
  EXPECT_TRUE(g.paintchanged);
}

TEST_F(PaintSelection, BounderTrimsToPixelsOfTheImageDepth) {
  const Rect one{10, 10, 13, 42};  // 32 pixels: 4 bytes a row at 1 bit
  Handle bits = NewHandleClear(4 * 3);
  (*bits)[4 + 1] = char(0x20);  // row 1, pixel 10
  Rect result{};
  // Byte 1 of the row holds pixels 8 to 15 and 0x20 is its third bit, so pixel 10 is set. Added to
  // the rectangle's corner (10, 10) this gives row 11, column 20, with exclusive far edges.
  EXPECT_EQ(bounder(bits, &one, 0, &result), 1);
  EXPECT_EQ(show(result), show(Rect{11, 20, 12, 21}));
  const Rect eight{0, 0, 3, 10};  // 12 bytes a row at 8 bits
  Handle bytes = NewHandleClear(12 * 3);
  (*bytes)[12 * 2 + 7] = char(9);
  (*bytes)[12 * 1 + 3] = char(1);
  // With 1 as the third argument a pixel is a byte, and any nonzero value counts. The pixels at
  // row 1, column 3 and row 2, column 7 span rows 1 to 3 and columns 3 to 8.
  EXPECT_EQ(bounder(bytes, &eight, 1, &result), 1);
  EXPECT_EQ(show(result), show(Rect{1, 3, 3, 8}));
  std::memset(*bytes, 0, 36);
  EXPECT_EQ(bounder(bytes, &eight, 1, &result), 0);
  EXPECT_EQ(show(result), show(Rect{1, 3, 3, 8})) << "an empty image leaves the result alone";
  DisposeHandle(bits);
  DisposeHandle(bytes);
}

class PaintText : public PaintSelection {
 protected:
  // These settings need no undoing here, because the fixture's tear-down restores the whole paint
  // record.
  void SetUp() override {
    PaintSelection::SetUp();
    mainglobals.paint.textsize = 12;
    mainglobals.paint.textfont = 0;
    mainglobals.paint.textalign = -2;
    mainglobals.paint.filled = 0;
  }
  void type(const std::string& keys) {
    // Goes through UInt8 so that a character above 127 does not arrive negative. Returns,
    // backspaces and arrows take the same way as letters.
    for (char c : keys) bmapkey(UInt8(c));
  }
  // The text has no terminating zero; its length is the handle's size. That is why tests below
  // shorten or lengthen it with SetHandleSize.
  std::string text() { return std::string(*g.painttext, size_t(GetHandleSize(g.painttext))); }
  // The text's and caret's rectangles as drawn into the selection world (any 8-bit port serves).
  void measure(Rect* textrect, Rect* caretrect) {
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
    GetGWorld(&port, &device);
    // lowtext draws into the current port, so the scratch world is made current for the call and
    // the former port and device are put back.
    SetGWorld(g.scratchport, nullptr);
    lowtext(false, textrect, caretrect);
    SetGWorld(port, device);
  }
};

TEST_F(PaintText, TypedLettersBecomePixelsInThePenColourWhenTheTextEnds) {
  EXPECT_EQ(click(toolpainttext, Point{140, 60}), 0);
  ASSERT_TRUE(g.painttexton);
  EXPECT_EQ(g.painttextorigin.v, 148);
  type("Hi");
  // Reset after the letters, so that a set flag below can only come from the arrow keys.
  mainglobals.paintchanged = 0;
  type("\x1c\x1d\x1e\x1f");
  EXPECT_EQ(text(), "Hi") << "arrows change nothing";
  EXPECT_TRUE(g.paintchanged) << "but mark the image changed";
  type("x\b");
  EXPECT_EQ(text(), "Hi");
  EXPECT_EQ(inked(Rect{130, 55, 152, 90}), 0) << "shown, not yet in the image";
  // Using another tool ends the text. The pencil's own dot falls well outside the counted
  // rectangle, and the count is only a lower bound because the letters' shapes depend on the font.
  click(toolpencil, Point{30, 200});
  EXPECT_FALSE(g.painttexton);
  EXPECT_GT(inked(Rect{130, 55, 152, 90}), 10);
}

TEST_F(PaintText, TheCaretFollowsTheTextAndTheAlignmentPlacesIt) {
  click(toolpainttext, Point{100, 120});
  Rect textrect, caret;
  measure(&textrect, &caret);
  EXPECT_EQ(caret.left, 120) << "empty text: at the origin";
  type("Hi");
  measure(&textrect, &caret);
  EXPECT_EQ(caret.left, textrect.right - 1) << "after the last letter";
  const SInt16 firstline = caret.top;
  type("\r");
  measure(&textrect, &caret);
  EXPECT_EQ(caret.left, 120) << "a return: the next line's start";
  EXPECT_GT(caret.top, firstline);
  // Drops the return and leaves "Hi", so the right-aligned text is measured as a single line
  // ending at the origin, 120.
  SetHandleSize(g.painttext, 2);
  mainglobals.paint.textalign = -1;
  measure(&textrect, &caret);
  EXPECT_LT(textrect.left, 110) << "right aligned grows to the left";
  EXPECT_LE(textrect.right, 121);
  EXPECT_EQ(caret.left, 120);
}

TEST_F(PaintText, ThePaintTextStopsAt32767CharactersAndANewGraphicStartsNone) {
  click(toolpainttext, Point{100, 120});
  // The length is set directly instead of typing that many keys. 32767 is the largest signed
  // 16-bit value, and one more letter must be ignored.
  SetHandleSize(g.painttext, 32767);
  std::memset(*g.painttext, 'a', 32767);
  type("b");
  EXPECT_EQ(GetHandleSize(g.painttext), 32767);
  putdownbmap();
  fill(kPaint, kWhite);
  // Row 180 is below the graphic's bottom at 170, so with createpaint on the drag makes a second
  // graphic, index 1, instead of starting text in the first.
  EXPECT_EQ(drag(toolpainttext, Point{180, 20}, Point{260, 200}), 0);
  EXPECT_EQ(g.paintindex, 1) << "a new paint graphic";
  EXPECT_FALSE(g.painttexton);
}

TEST_F(PaintSelection, TheIdleStepsTheAntsEvery8Ticks) {
  drag(toolselect, Point{50, 50}, Point{110, 110});
  const auto phase = [&] { return g.antspattern[0]; };
  // Static, so that a repeated run of the test in one process starts at a later tick than the one
  // before. Otherwise the due tick left over would hold the ants still.
  static UInt32 base = 10'000'000;  // the idle's due tick only grows
  base += 1'000;
  // Long overdue, so this call steps the ants and makes the next step due at base + 8; 7 ticks
  // later is still too early.
  bmapidleat(base);
  const UInt8 first = phase();
  bmapidleat(base + 7);
  EXPECT_EQ(phase(), first);
  bmapidleat(base + 8);
  EXPECT_NE(phase(), first);
}

TEST_F(PaintSelection, ThePaintCursorsFollowTheToolAndTheSelection) {
  mainglobals.lockcursor = 0;
  drag(toolselect, Point{50, 50}, Point{110, 110});
  paintcurs(toolselect, Point{80, 80});
  EXPECT_EQ(CurrentCursorShape(), SInt32(kThemeArrowCursor)) << "over the selection";
  paintcurs(toolpainttext, Point{80, 80});
  EXPECT_EQ(CurrentCursorShape(), SInt32(kThemeIBeamCursor));
  paintcurs(toolrectangle, Point{80, 80});
  EXPECT_EQ(CurrentCursorShape(), SInt32(kThemeCrossCursor));
  // The point (200, 300) is outside kPaint both ways. With createpaint off the rectangle tool
  // could not begin a graphic there, so the cross gives way to the arrow.
  mainglobals.createpaint = 0;
  paintcurs(toolrectangle, Point{200, 300});
  EXPECT_EQ(CurrentCursorShape(), SInt32(kThemeArrowCursor)) << "outside the graphic without createPaint";
}

}  // namespace
