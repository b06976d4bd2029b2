// Erasing card windows: plain windows erase as the standard erase does; metal textures line up.
#include "render/erasing.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/memory.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/core/draw/pixmap.h"
#include "platform/gui/windowports.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "tests/platformgui/windowsupport.h"

namespace {

// Checks the erasing of card windows by laying down a known fill, erasing, and comparing pixels
// with another route to the same result. The fixture builds an entry by hand from cleared window
// and back records and installs it as the current window; style 11 selects the metal texture.
// kLeft and kRight meet at column 50 and together make up kBoth, so erasing the halves and erasing
// the whole can be compared for seams.
constexpr Rect kLeft{10, 10, 60, 50}, kRight{10, 50, 60, 90}, kBoth{10, 10, 60, 90};
constexpr RGBColor kFore{0, 0xFFFF, 0};

class Erasing : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureWindowApplication();
    mainglobals = globalrecord{};
    entry.window = window.ref();
    entry.windowrecord = NewHandleClear(Size(sizeof(windowobject)));
    entry.backrecord = NewHandleClear(Size(sizeof(back)));
    reinterpret_cast<back*>(*entry.backrecord)->cardwidth = 200;
    reinterpret_cast<back*>(*entry.backrecord)->cardheight = 100;
    // This copies the entry but shares its handles, so a style or card width changed later through
    // a handle shows in both.
    mainglobals.current = entry;
    SetPort(GetWindowPort(window));
  }
  void TearDown() override {
    DisposeHandle(entry.windowrecord);
    DisposeHandle(entry.backrecord);
  }
  void style(SInt16 s) { reinterpret_cast<windowobject*>(*entry.windowrecord)->style = s; }
  // Reads the window row by row, so column h of row v is at v * 200 + h. The mask drops the top
  // byte and leaves only the colour to compare.
  std::vector<UInt32> pixels() const {
    const PixelView view = ViewOf(GetPortBitMapForCopyBits(GetWindowPort(window)));
    std::vector<UInt32> out;
    for (int v = 0; v < 100; ++v)
      for (int h = 0; h < 200; ++h) out.push_back(ReadPixel(view, h, v) & 0xFFFFFF);
    return out;
  }
  void fill() { PaintPortRect(window, Rect{0, 0, 100, 200}, RGBColor{0x1111, 0x2222, 0x3333}); }

  TestWindow window{Rect{50, 50, 150, 250}};
  wind entry{};
};

TEST_F(Erasing, APlainWindowErasesAsTheStandardErase) {
  const RGBColor tint{0xFFFF, 0xEEEE, 0xDDDD};
  for (const bool fielddrawing : {false, true}) {
    style(fielddrawing ? 11 : 0);  // field text on a metal window erases plainly too
    mainglobals.fielddrawing = fielddrawing;
    fill();
    RGBBackColor(&tint);
    EraseRect(&kBoth);
    const std::vector<UInt32> standard = pixels();
    // The same fill and back colour go down again, so a difference can come only from the erase
    // itself.
    fill();
    RGBBackColor(&tint);
    myEraseRect(&kBoth, &entry);
    EXPECT_EQ(pixels(), standard) << fielddrawing;
  }
}

TEST_F(Erasing, MetalErasesLineUp) {
  style(11);
  fill();
  // The halves must match one erase of the whole, so the texture may not start afresh at each
  // rectangle's left edge.
  myEraseRect(&kLeft, &entry);
  myEraseRect(&kRight, &entry);
  const std::vector<UInt32> twice = pixels();
  fill();
  myEraseRect(&kBoth, &entry);
  EXPECT_EQ(pixels(), twice);
  fill();
  RgnHandle both = NewRgn();
  RectRgn(both, &kBoth);
  myMetalEraseRgn(both, window);
  DisposeRgn(both);
  EXPECT_EQ(pixels(), twice);
  // The texture is not a flat colour: rows differ.
  const PixelView view = ViewOf(GetPortBitMapForCopyBits(GetWindowPort(window)));
  bool varies = false;
  // Compares column 20 in rows 11 to 59 with row 10, all inside kBoth. Without this, a flat fill
  // would pass the comparisons above.
  for (int v = 11; v < 60; ++v) varies |= ReadPixel(view, 20, v) != ReadPixel(view, 20, 10);
  EXPECT_TRUE(varies);
}

TEST_F(Erasing, MetalStopsOnePixelPastTheCard) {
  style(11);
  // The card now ends inside kBoth, which runs to column 90, so the erase has to stop short of the
  // rectangle it is given.
  reinterpret_cast<back*>(*entry.backrecord)->cardwidth = 40;
  fill();
  myEraseRect(&kBoth, &entry);
  const std::vector<UInt32> after = pixels();
  EXPECT_NE(after[size_t(20 * 200 + 40)], 0x112233u);  // column 40 is the card's edge plus one
  EXPECT_EQ(after[size_t(20 * 200 + 41)], 0x112233u);
}

TEST_F(Erasing, TheMetalBottlenecksTextureErasesOnlyAndDropReversedRectangles) {
  style(11);
  fill();
  // The bottlenecks are called directly and take no window, so they rely on the port that SetUp
  // made current.
  PobjRTmetaleraserectproc(kQDGrafVerbErase, &kLeft);
  PobjRTmetaleraserectproc(kQDGrafVerbErase, &kRight);
  const std::vector<UInt32> rects = pixels();
  fill();
  myEraseRect(&kBoth, &entry);
  EXPECT_EQ(pixels(), rects);

  fill();
  RgnHandle both = NewRgn();
  RectRgn(both, &kBoth);
  PobjRTmetalerasergnproc(kQDGrafVerbErase, both);
  EXPECT_EQ(pixels(), rects);
  DisposeRgn(both);

  fill();
  const std::vector<UInt32> filled = pixels();
  // The left edge is 50 and the right is 10. Neither an erase nor a paint of such a rectangle may
  // touch a pixel.
  const Rect reversed{10, 50, 60, 10};
  PobjRTmetaleraserectproc(kQDGrafVerbErase, &reversed);
  PobjRTmetaleraserectproc(kQDGrafVerbPaint, &reversed);
  EXPECT_EQ(pixels(), filled);
  RGBForeColor(&kFore);
  PobjRTmetaleraserectproc(kQDGrafVerbPaint, &kLeft);
  const PixelView view = ViewOf(GetPortBitMapForCopyBits(GetWindowPort(window)));
  EXPECT_EQ(ReadPixel(view, 20, 20) & 0xFFFFFF, 0x00FF00u);  // paint goes through as standard
}

}  // namespace
