// Offscreen worlds: creation at each depth, tables, row layout, resizing, locking and colour tables.
#include "platform/core/memory.h"
#include "platform/core/draw/colortable.h"
#include "platform/gui/draw/copybits.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/image.h"
#include "platform/gui/screens.h"

#include "drawsupport.h"
#include "tests/support/tempdir.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Each row is rounded up to a multiple of four bytes. Seventeen pixels take 17 bits at depth 1, so
// 3 bytes become 4; at depth 8, 17 become 20; at 16, 34 become 36; at 32, 68 already fits.
TEST(GWorld, DepthsRowBytesAndTables) {
  struct Case {
    SInt16 depth;
    SInt32 rowBytes;  // for a 17-pixel-wide world
    bool indexed;
  };
  const Case cases[] = {{1, 4, true}, {8, 20, true}, {16, 36, false}, {32, 68, false}};
  for (const Case& c : cases) {
    GWorldPtr world = nullptr;
    const Rect bounds{0, 0, 5, 17};
    ASSERT_EQ(NewGWorld(&world, c.depth, &bounds, nullptr, nullptr, 0), noErr);
    PixMapHandle pm = GetGWorldPixMap(world);
    EXPECT_EQ(GetPixDepth(pm), c.depth);
    EXPECT_EQ(GetPixRowBytes(pm), c.rowBytes);
    // The raw field carries the pixel map flag beside the count, while GetPixRowBytes above gave
    // the bare count. Code that steps through rows must use the accessor, or the flag ends up in
    // its offsets.
    EXPECT_NE(UInt16((**pm).rowBytes) & kPixMapFlag, 0);
    EXPECT_EQ((**pm).pmTable != nullptr, c.indexed);
    Rect portRect;
    GetPortBounds(world, &portRect);
    EXPECT_EQ(portRect.right, 17);
    DisposeGWorld(world);
  }
}

TEST(GWorld, RefusesBadDepthsAndRectangles) {
  GWorldPtr world = nullptr;
  // The second rectangle has its top equal to its bottom and its left equal to its right, so it
  // holds no pixel. Depth 8 is good, which leaves the rectangle as the only cause of paramErr.
  const Rect bounds{0, 0, 5, 5}, empty{5, 5, 5, 5};
  EXPECT_EQ(NewGWorld(&world, 3, &bounds, nullptr, nullptr, 0), cDepthErr);
  EXPECT_EQ(NewGWorld(&world, 8, &empty, nullptr, nullptr, 0), paramErr);
  // The arguments of the next call are good ones, so only the shortage can make it fail. The -1
  // after it ends the shortage; left on, it would reach whatever allocates next.
  SimulateMemoryShortage(0);
  EXPECT_EQ(NewGWorld(&world, 8, &bounds, nullptr, nullptr, 0), memFullErr);
  SimulateMemoryShortage(-1);
  // None of the three refusals wrote to the pointer, so a caller can test it for null.
  EXPECT_EQ(world, nullptr);
}

TEST(GWorld, UpdateKeepsSharedPixelsAndTheWorld) {
  TestWorld holder(32, 1, 1);
  GWorldPtr world = nullptr;
  const Rect bounds{0, 0, 10, 10};
  ASSERT_EQ(NewGWorld(&world, 8, &bounds, nullptr, nullptr, 0), noErr);
  SetGWorld(world, nullptr);
  // Covers rows 2 and 3 of columns 2 and 3, inside both the old and the new bounds, so the paint
  // has to survive the resize.
  const Rect dot{2, 2, 4, 4};
  PaintRect(&dot);
  GWorldPtr same = world;
  const Rect bigger{0, 0, 20, 30};
  const GWorldFlags changed = UpdateGWorld(&world, 0, &bigger, nullptr, nullptr, 0);
  EXPECT_NE(changed & reallocPix, 0u);
  // The world is changed in place: its address stays good for others who hold it, though its
  // pixels have moved.
  EXPECT_EQ(world, same);
  PixMapHandle pm = GetGWorldPixMap(world);
  EXPECT_EQ((**pm).bounds.right, 30);
  // At one byte a pixel, row 2 column 2 lies at 2 * rowBytes + 2. The row length is asked for
  // again because the width went from 10 to 30. 255 is the black painted before the update.
  EXPECT_EQ(static_cast<UInt8>(GetPixBaseAddr(pm)[2 * GetPixRowBytes(pm) + 2]), 255);
  // Row 15, column 25 lies outside the old 10 by 10 area, so it shows that the added pixels start
  // at 0, white.
  EXPECT_EQ(static_cast<UInt8>(GetPixBaseAddr(pm)[15 * GetPixRowBytes(pm) + 25]), 0);
  EXPECT_NE(UpdateGWorld(&world, 32, &bigger, nullptr, nullptr, 0) & newDepth, 0u);
  EXPECT_EQ(GetPixDepth(GetGWorldPixMap(world)), 32);
  // A depth that is refused comes back as a flag in the result, not as an error code, so callers
  // have to test for gwFlagErr.
  EXPECT_EQ(UpdateGWorld(&world, 5, &bigger, nullptr, nullptr, 0), gwFlagErr);
  DisposeGWorld(world);
  EXPECT_FALSE(IsValidPort(world));
}

TEST(GWorld, LockingCountsAndWorldsOverCallerPixels) {
  std::vector<char> pixels(4 * 3, 0);  // 8-bit, 3 rows of 4 bytes
  GWorldPtr world = nullptr;
  const Rect bounds{0, 0, 3, 4};
  // The last argument is the row length of the caller's buffer: 4 bytes for a width of 4, three
  // rows in all.
  ASSERT_EQ(NewGWorldFromPtr(&world, 8, &bounds, nullptr, nullptr, 0, pixels.data(), 4), noErr);
  PixMapHandle pm = GetGWorldPixMap(world);
  EXPECT_TRUE(LockPixels(pm));
  EXPECT_TRUE(LockPixels(pm));
  EXPECT_EQ(GetPixelsState(pm), pixelsLocked);
  // Locks are counted: after two of them the first unlock leaves the state locked, and only the
  // second clears it.
  UnlockPixels(pm);
  EXPECT_EQ(GetPixelsState(pm), pixelsLocked);
  UnlockPixels(pm);
  EXPECT_EQ(GetPixelsState(pm), 0u);
  // The world becomes the current port below, so the old port is kept and set again before the
  // world is disposed of.
  GrafPtr saved;
  GetPort(&saved);
  SetGWorld(world, nullptr);
  // Row 1, columns 1 and 2: bytes 1 * 4 + 1 = 5 and 6 of the buffer.
  const Rect r{1, 1, 2, 3};
  PaintRect(&r);
  SetPort(saved);
  EXPECT_EQ(static_cast<UInt8>(pixels[5]), 255);
  EXPECT_EQ(static_cast<UInt8>(pixels[6]), 255);
  DisposeGWorld(world);
  EXPECT_EQ(static_cast<UInt8>(pixels[5]), 255);  // the caller's pixels stay
}

// Saving and restoring the world around offscreen drawing leaves one current device: what
// SetGDevice sets later is what GetGWorld answers, also once that device is gone.
TEST(GWorld, SavingAndRestoringTheWorldKeepsOneCurrentDevice) {
  GWorldPtr world = nullptr;
  const Rect bounds{0, 0, 4, 4};
  ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
  GDHandle first = NewGDevice(0, 0), other = NewGDevice(0, 0);
  SetGDevice(first);
  CGrafPtr port = nullptr;
  GDHandle device = nullptr;
  // The pair read here is what the second SetGWorld puts back, in the usual save, draw and restore
  // order.
  GetGWorld(&port, &device);
  EXPECT_EQ(device, first);
  SetGWorld(world, nullptr);
  SetGWorld(port, device);
  SetGDevice(other);
  GDHandle now = nullptr;
  // Either result may be left out by passing null; only the device is wanted here.
  GetGWorld(nullptr, &now);
  EXPECT_EQ(now, other);
  // The current device goes first, then the one that was saved and restored earlier. The answer
  // afterwards must match GetGDevice and must not fall back to the disposed first.
  DisposeGDevice(other);
  DisposeGDevice(first);
  GetGWorld(nullptr, &now);
  EXPECT_EQ(now, GetGDevice());
  EXPECT_NE(now, first);
  DisposeGWorld(world);
}

TEST(ColorTable, StandardTablesAndNearestColour) {
  CTabHandle t8 = GetCTable(8);
  ASSERT_NE(t8, nullptr);
  EXPECT_EQ(ColorTableCount(t8), 256);
  // White sits at index 0 and black at 255, the two ends of the table. The other tests rely on
  // this when they read 0 for blank and 255 for painted.
  EXPECT_EQ(NearestColorIndex(t8, RGBColor{0xFFFF, 0xFFFF, 0xFFFF}), 0);
  EXPECT_EQ(NearestColorIndex(t8, RGBColor{0, 0, 0}), 255);
  EXPECT_EQ(ColorOfIndex(t8, 36).red, 0xCCCC);  // red steps every 36 entries: 0xFFFF, 0xCCCC, ...
  EXPECT_EQ(ColorTableCount(GetCTable(1)), 2);
  EXPECT_EQ(GetCTable(3), nullptr);
  CTabHandle t4 = GetCTable(4);
  EXPECT_EQ(ColorTableCount(t4), 16);
  // The seeds tell tables apart, so two different standard tables must not share one.
  EXPECT_NE((**t4).ctSeed, (**t8).ctSeed);
  DisposeCTable(t4);
  DisposeCTable(t8);
}

TEST(ColorTable, PackedClutData) {
  const unsigned char clut[] = {0, 0, 0, 9, 0x80, 0, 0, 1,  // seed 9, flags, two entries
                                0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 1, 0x12, 0x34, 0, 0, 0, 0};
  CTabHandle table = ClutDataToCTab(clut, sizeof clut);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(ColorTableCount(table), 2);
  EXPECT_EQ((**table).ctSeed, 9);
  EXPECT_EQ(ColorOfIndex(table, 1).red, 0x1234);
  DisposeCTable(table);
  // The data is 24 bytes long and its two entries need all of it, so 20 cuts the second one short:
  // null comes back, not a partial table.
  EXPECT_EQ(ClutDataToCTab(clut, 20), nullptr);  // shorter than its count says
}

TEST(Image, WorldsBecomePngFiles) {
  TestWorld world(8, 4, 2);
  // Paints columns 0 and 1 of the top row only, so the corner read last is still blank.
  const Rect r{0, 0, 1, 2};
  PaintRect(&r);
  TempDir dir;
  const std::string path = dir.path() + "/world.png";
  ASSERT_TRUE(WritePortPNG(world.world(), path));
  QImage image(QString::fromStdString(path));
  ASSERT_EQ(image.width(), 4);
  // QImage answers with alpha in the top byte; the mask leaves the colour alone to compare.
  EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(image.pixel(3, 1) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(GWorld, TwoAndFourBitWorldsUseTheirStandardTables) {
  TestWorld four(4, 4, 1);
  const RGBColor red{0xFFFF, 0, 0};
  RGBForeColor(&red);
  const Rect r{0, 0, 1, 3};
  PaintRect(&r);
  EXPECT_EQ(four.pixel(0, 0), 3u);  // the table's red
  EXPECT_EQ(four.pixel(3, 0), 0u);  // white
  // A new TestWorld becomes the port drawn into, so the colour and paint calls below go to this
  // one and no longer to the 4-bit world.
  TestWorld two(2, 4, 1);
  // No entry of the 2-bit table is exactly this gray. The nearest is index 2, whose colour is
  // 0x5555 a channel, as the copy below shows.
  const RGBColor darkGray{0x5000, 0x5000, 0x5000};
  RGBForeColor(&darkGray);
  PaintRect(&r);
  EXPECT_EQ(two.pixel(1, 0), 2u);
  const Rect all{0, 0, 1, 4};
  TestWorld deep(32, 4, 1);
  // The copy turns indices into colours through the source's table: index 2 arrives as 0x555555,
  // and the unpainted column 3, index 0, as white.
  CopyBits(two.bits(), deep.bits(), &all, &all, srcCopy, nullptr);
  EXPECT_EQ(deep.pixel(0, 0), 0x555555u);
  EXPECT_EQ(deep.pixel(3, 0), 0xFFFFFFu);
}

}  // namespace
