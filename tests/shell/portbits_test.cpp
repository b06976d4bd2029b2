// The current port over a caller's image: what getportbits reads back, and drawing landing in the
// image's own bytes at both depths.
#include "shell/portbits.h"

#include "platform/core/memory.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/port.h"
#include "shell/globals.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A port over a pixel map header whose pixels it does not own.
GrafPtr borrowingport() {
  // The header starts zeroed, so it has no pixel address until setportbits supplies the caller's
  // image.
  auto pm = reinterpret_cast<PixMapHandle>(NewHandleClear(sizeof(PixMap)));
  return NewPortOverPixMap(pm, false);
}

TEST(PortBits, ThePortDrawsIntoTheImageAndDescribesIt) {
  const SInt16 saved = mainglobals.colourdrawing;
  GrafPtr before = nullptr;
  GetPort(&before);
  for (const short colour : {0, 1}) {
    mainglobals.colourdrawing = 1;
    GrafPtr port = borrowingport();
    ASSERT_NE(port, nullptr);
    SetPort(port);
    // The image is 16 pixels wide: at one byte per pixel a row takes 16 bytes, at one bit per
    // pixel 16 / 8 = 2.
    const SInt16 rowbytes = colour ? 16 : 2;
    std::vector<char> pixels(size_t(rowbytes) * 8, 0);
    const BitMap image{pixels.data(), rowbytes, Rect{0, 0, 8, 16}};
    setportbits(&image, colour);
    BitMap read{};
    getportbits(&read);
    EXPECT_EQ(read.baseAddr, image.baseAddr);
    EXPECT_EQ(read.rowBytes, rowbytes) << "no pixel-map flag";
    EXPECT_EQ(read.bounds.right, 16);
    EXPECT_EQ(read.bounds.bottom, 8);
    // One pixel at the top left changes only the first byte at either depth, so the byte at index
    // rowbytes, where row two starts, must stay zero.
    const Rect first{0, 0, 1, 1};
    PaintRect(&first);
    EXPECT_NE(pixels[0], 0) << "colour " << colour;
    EXPECT_EQ(pixels[size_t(rowbytes)], 0) << "the second row untouched";
    // The earlier port becomes current again before this one is disposed, so the current port
    // never refers to a disposed one.
    SetPort(before);
    DisposePort(port);
  }
  mainglobals.colourdrawing = saved;
}

TEST(PortBits, APortOwningItsPixelsKeepsThem) {
  GrafPtr before = nullptr;
  GetPort(&before);
  auto pm = reinterpret_cast<PixMapHandle>(NewHandleClear(sizeof(PixMap)));
  (**pm).baseAddr = NewPtrClear(2);
  // Passing true gives the port its pixels, unlike borrowingport, so setportbits must not swap in
  // the caller's address.
  GrafPtr port = NewPortOverPixMap(pm, true);
  SetPort(port);
  char pixels[2] = {};
  const BitMap image{pixels, 2, Rect{0, 0, 1, 16}};
  setportbits(&image, 0);
  BitMap read{};
  getportbits(&read);
  EXPECT_NE(read.baseAddr, pixels);
  SetPort(before);
  DisposePort(port);
}

}  // namespace
