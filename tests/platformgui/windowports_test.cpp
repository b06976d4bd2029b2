// Buffered window ports: drawing grows the dirty region, flushing shows it, the screen-update
// switch holds flushes back, and the update brackets limit drawing to the invalid area.
#include "platform/gui/windowports.h"

#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/transformedbits.h"
#include "platform/core/draw/pixmap.h"
#include "platform/core/draw/region.h"

#include "windowsupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr RGBColor kRed{0xFFFF, 0, 0};

Rect dirtyBounds(WindowRef w) {
  RgnHandle rgn = NewRgn();
  EXPECT_EQ(QDGetDirtyRegion(GetWindowPort(w), rgn), noErr);
  Rect r;
  GetRegionBounds(rgn, &r);
  DisposeRgn(rgn);
  return r;
}

TEST(WindowPorts, DrawnPixelsShowOnlyWhenFlushed) {
  TestWindow w(Rect{50, 100, 150, 300});
  CGrafPtr port = GetWindowPort(w);
  EXPECT_TRUE(QDIsPortBuffered(port));
  QDFlushPortBuffer(port, nullptr);
  EXPECT_FALSE(QDIsPortBufferDirty(port));

  PaintPortRect(w, Rect{10, 20, 30, 60}, kRed);
  EXPECT_TRUE(QDIsPortBufferDirty(port));
  const Rect dirty = dirtyBounds(w);
  EXPECT_TRUE(EqualRect(&dirty, std::array{Rect{10, 20, 30, 60}}.data()));
  EXPECT_EQ(PixelAt(w.grabbed(), 25, 15), 0xFFFFFFu);  // drawn, not shown

  QDFlushPortBuffer(port, nullptr);
  EXPECT_FALSE(QDIsPortBufferDirty(port));
  EXPECT_EQ(PixelAt(w.grabbed(), 25, 15), 0xFF0000u);
}

// A movie's frame is drawn through a matrix: what it covers must be flushed with the rest.
TEST(WindowPorts, BitsDrawnThroughAMatrixShowWhenFlushed) {
  TestWindow w(Rect{50, 100, 150, 300});
  CGrafPtr port = GetWindowPort(w);
  QDFlushPortBuffer(port, nullptr);
  std::vector<UInt32> red(4 * 3, 0xFFFF0000u);
  const Rect bounds{0, 0, 3, 4};
  GWorldPtr frame = nullptr;
  ASSERT_EQ(NewGWorldFromPtr(&frame, 32, &bounds, nullptr, nullptr, 0, reinterpret_cast<Ptr>(red.data()), 16), noErr);
  MatrixRecord matrix;
  SetIdentityMatrix(&matrix);
  ScaleMatrix(&matrix, 5 << 16, 5 << 16, 0, 0);
  TranslateMatrix(&matrix, 40 << 16, 20 << 16);
  SetPort(port);
  ASSERT_EQ(DrawTransformedBits(GetPortBitMapForCopyBits(frame), &bounds, &matrix, srcCopy, nullptr), noErr);
  DisposeGWorld(frame);
  EXPECT_TRUE(QDIsPortBufferDirty(port));
  const Rect dirty = dirtyBounds(w);
  EXPECT_TRUE(EqualRect(&dirty, std::array{Rect{20, 40, 35, 60}}.data()));
  QDFlushPortBuffer(port, nullptr);
  EXPECT_EQ(PixelAt(w.grabbed(), 50, 27), 0xFF0000u);
}

TEST(WindowPorts, FlushingARegionShowsThatRegionInLocalCoordinates) {
  TestWindow w(Rect{50, 100, 150, 300});
  CGrafPtr port = GetWindowPort(w);
  SetPort(port);
  SetOrigin(100, 100);  // local (100, 100) is the content's top-left
  RGBForeColor(&kRed);
  const Rect all{100, 100, 200, 300};
  PaintRect(&all);
  RgnHandle part = NewRgn();
  SetRectRgn(part, 100, 100, 110, 110);
  QDFlushPortBuffer(port, part);
  const QImage shown = w.grabbed();
  EXPECT_EQ(PixelAt(shown, 5, 5), 0xFF0000u);
  EXPECT_EQ(PixelAt(shown, 50, 50), 0xFFFFFFu);
  EXPECT_TRUE(QDIsPortBufferDirty(port));  // the rest is still to flush

  // The dirty region can be set and read back, in local coordinates.
  ASSERT_EQ(QDSetDirtyRegion(port, part), noErr);
  const Rect dirty = dirtyBounds(w);
  EXPECT_TRUE(EqualRect(&dirty, std::array{Rect{100, 100, 110, 110}}.data()));
  SetOrigin(0, 0);
  DisposeRgn(part);
}

TEST(WindowPorts, DisabledScreenUpdatesShowAtTheLastEnable) {
  TestWindow w(Rect{50, 100, 150, 300});
  CGrafPtr port = GetWindowPort(w);
  DisableScreenUpdates();
  DisableScreenUpdates();
  PaintPortRect(w, Rect{0, 0, 20, 20}, kRed);
  QDFlushPortBuffer(port, nullptr);
  EXPECT_EQ(PixelAt(w.grabbed(), 5, 5), 0xFFFFFFu);
  EnableScreenUpdates();
  EXPECT_EQ(PixelAt(w.grabbed(), 5, 5), 0xFFFFFFu);
  EnableScreenUpdates();
  EXPECT_EQ(PixelAt(w.grabbed(), 5, 5), 0xFF0000u);
  EnableScreenUpdates();  // an extra enable changes nothing
  PaintPortRect(w, Rect{0, 0, 20, 20}, RGBColor{0, 0, 0xFFFF});
  QDFlushPortBuffer(port, nullptr);
  EXPECT_EQ(PixelAt(w.grabbed(), 5, 5), 0x0000FFu);
}

// A window coming onto the screen has no earlier picture to keep: it shows what was drawn into it
// while hidden, also while screen updates are off.
TEST(WindowPorts, AWindowShownWhileUpdatesAreOffShowsWhatItsPortHolds) {
  TestWindow w(Rect{50, 100, 150, 300}, false);
  DisableScreenUpdates();
  PaintPortRect(w, Rect{0, 0, 20, 20}, kRed);
  ShowWindow(w);
  EXPECT_EQ(PixelAt(w.grabbed(), 5, 5), 0xFF0000u);
  PaintPortRect(w, Rect{0, 0, 20, 20}, RGBColor{0, 0, 0xFFFF});
  QDFlushPortBuffer(GetWindowPort(w), nullptr);
  EXPECT_EQ(PixelAt(w.grabbed(), 5, 5), 0xFF0000u);  // once shown, the switch holds flushes back again
  EnableScreenUpdates();
  EXPECT_EQ(PixelAt(w.grabbed(), 5, 5), 0x0000FFu);
}

TEST(WindowPorts, UpdateBracketsLimitDrawingToTheInvalidArea) {
  TestWindow w(Rect{50, 100, 150, 300});
  const Rect invalid{0, 0, 10, 10}, valid{0, 0, 10, 5};
  ASSERT_EQ(InvalWindowRect(w, &invalid), noErr);
  ASSERT_EQ(ValidWindowRect(w, &valid), noErr);
  EXPECT_EQ(NextWindowToUpdate(), w.ref());
  BeginUpdate(w);
  EXPECT_EQ(NextWindowToUpdate(), nullptr);
  PaintPortRect(w, Rect{0, 0, 100, 200}, kRed);
  EndUpdate(w);
  const PixelView view = ViewOf(*GetPortPixMap(GetWindowPort(w)));
  EXPECT_EQ(ReadPixel(view, 7, 7), 0xFF0000u);
  EXPECT_EQ(ReadPixel(view, 2, 2), 0xFFFFFFu);  // validated before the update
  EXPECT_EQ(ReadPixel(view, 50, 50), 0xFFFFFFu);
  PaintPortRect(w, Rect{40, 40, 60, 60}, kRed);  // the limit is lifted
  EXPECT_EQ(ReadPixel(view, 50, 50), 0xFF0000u);

  // A hidden window gets no update event.
  InvalWindowRect(w, &invalid);
  HideWindow(w);
  EXPECT_EQ(NextWindowToUpdate(), nullptr);
}

TEST(WindowPorts, GlobalAndLocalPointsGoThroughTheContentOrigin) {
  TestWindow w(Rect{50, 100, 150, 300});
  SetPort(GetWindowPort(w));
  SetOrigin(10, 20);  // local (h 10, v 20) is the content's top-left
  struct Case {
    Point global, local;  // {v, h}
  };
  const Case cases[] = {{{50, 100}, {20, 10}}, {{60, 110}, {30, 20}}, {{0, 0}, {-30, -90}}};
  for (const Case& c : cases) {
    Point p = c.global;
    GlobalToLocal(&p);
    EXPECT_EQ(p.h, c.local.h);
    EXPECT_EQ(p.v, c.local.v);
    LocalToGlobal(&p);
    EXPECT_EQ(p.h, c.global.h);
    EXPECT_EQ(p.v, c.global.v);
  }
  SetOrigin(0, 0);
}

TEST(WindowPorts, OtherPortsAreNotBuffered) {
  EnsureWindowApplication();
  GWorldPtr world = nullptr;
  const Rect bounds{0, 0, 10, 10};
  ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
  RgnHandle rgn = NewRgn();
  EXPECT_FALSE(QDIsPortBuffered(world));
  EXPECT_EQ(QDGetDirtyRegion(world, rgn), paramErr);
  QDFlushPortBuffer(world, nullptr);
  EXPECT_EQ(GetWindowFromPort(world), nullptr);
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(world);
  Point p{7, 9};  // a port of no window: local is global
  GlobalToLocal(&p);
  EXPECT_EQ(p.v, 7);
  EXPECT_EQ(p.h, 9);
  LocalToGlobal(&p);
  EXPECT_EQ(p.v, 7);
  EXPECT_EQ(p.h, 9);
  SetPort(saved);
  DisposeRgn(rgn);
  DisposeGWorld(world);
}

}  // namespace
