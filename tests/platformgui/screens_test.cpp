// Screens as devices: the main device without a display, the device list, the current device,
// devices of no screen, and the screen a window is on.
#include "platform/gui/screens.h"
#include "platform/core/draw/region.h"
#include "platform/gui/windowconstraint.h"

#include "windowsupport.h"

#include <gtest/gtest.h>

namespace {

// The checks assume a single screen: the main device heads the list and has no next device.
TEST(Screens, HeadlessMainDeviceIs800By600At32Bits) {
  EnsureWindowApplication();
  GDHandle main = GetMainDevice();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(GetDeviceList(), main);
  const Rect& r = (**main).gdRect;
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 800);
  EXPECT_EQ(r.bottom, 600);
  EXPECT_EQ((**(**main).gdPMap).pixelSize, 32);
  EXPECT_EQ(GetNextDevice(main), nullptr);
  EXPECT_EQ(GetMBarHeight(), 0);
  Rect available;
  ASSERT_EQ(GetAvailableWindowPositioningBounds(main, &available), noErr);
  EXPECT_EQ(available.right, 800);
}

TEST(Screens, CurrentDeviceAndDevicesOfNoScreen) {
  EnsureWindowApplication();
  EXPECT_EQ(GetGDevice(), GetMainDevice());
  // A device made here belongs to no screen. It can still be current, but it has no usable window
  // area, so asking for its positioning bounds gives paramErr.
  GDHandle own = NewGDevice(0, -1);
  ASSERT_NE(own, nullptr);
  SetGDevice(own);
  EXPECT_EQ(GetGDevice(), own);
  GDHandle device = nullptr;
  CGrafPtr port = nullptr;
  GetGWorld(&port, &device);  // the current world's device is the current screen
  EXPECT_EQ(device, own);
  Rect available;
  EXPECT_EQ(GetAvailableWindowPositioningBounds(own, &available), paramErr);
  // The device is still current when it goes, so disposing of it must make the main device current
  // again; otherwise GetGDevice would return a dead handle.
  DisposeGDevice(own);
  EXPECT_EQ(GetGDevice(), GetMainDevice());
  DisposeGDevice(GetMainDevice());  // the screens' devices stay
  EXPECT_NE(GetMainDevice(), nullptr);
}

TEST(Screens, WindowsGreatestAreaDevice) {
  TestWindow inside(Rect{100, 100, 200, 200}), outside(Rect{2000, 2000, 2100, 2100});
  GDHandle device = nullptr;
  Rect bounds;
  ASSERT_EQ(GetWindowGreatestAreaDevice(inside, kWindowContentRgn, &device, &bounds), noErr);
  EXPECT_EQ(device, GetMainDevice());
  EXPECT_EQ(bounds.right, 800);
  ASSERT_EQ(GetWindowGreatestAreaDevice(outside, kWindowStructureRgn, &device, &bounds), noErr);
  EXPECT_EQ(device, GetMainDevice());  // on no screen: the main one
  EXPECT_EQ(GetWindowGreatestAreaDevice(nullptr, kWindowContentRgn, &device, &bounds), errInvalidWindowPtr);
}

// One window to constrain: content is where it is created, and structure includes the frame around
// that content.
struct constraintcase {
  Rect content;
  WindowConstrainOptions options;
  Rect structure;  // where the structure ends up
};

TEST(Screens, ConstrainWindowToScreenMovesTheStructureOntoTheUsableArea) {
  EnsureWindowApplication();
  Rect frame{};
  {
    // The frame's widths are measured on a probe window instead of being written down, so the
    // expected rectangles follow whatever frame the windows have.
    TestWindow probe(Rect{100, 100, 200, 200});
    ASSERT_EQ(GetWindowStructureWidths(probe, &frame), noErr);
  }
  // A structure of the given content, on the 800 by 600 screen.
  auto structure = [&frame](const Rect& c) {
    // Rect lists top, left, bottom, right. The widths point outwards, so they are taken from top
    // and left and added to bottom and right: a top width of 20 would turn a content top of 100
    // into 80.
    return Rect{SInt16(c.top - frame.top), SInt16(c.left - frame.left), SInt16(c.bottom + frame.bottom),
                SInt16(c.right + frame.right)};
  };
  // Moves a rectangle to a new top left corner and keeps its size, since constraining must not
  // resize a window that fits.
  auto at = [](const Rect& r, SInt16 top, SInt16 left) {
    return Rect{top, left, SInt16(top + r.bottom - r.top), SInt16(left + r.right - r.left)};
  };
  const Rect inside{100, 100, 200, 200}, overhanging{550, 750, 650, 900}, above{-40, -30, 60, 70},
      huge{-10, -10, 900, 300};
  const Rect overhung = structure(overhanging), raised = structure(above), large = structure(huge);
  // The overhanging window is pushed back until its bottom is at 600 and its right at 800; without
  // a frame, its 100 by 150 content would land at {500, 650, 600, 800}. The huge one is 910 high
  // and cannot fit in 600, so it moves only when the option asks for it.
  const constraintcase cases[] = {
      {inside, 0, structure(inside)},
      {overhanging, 0,
       at(overhung, SInt16(600 - (overhung.bottom - overhung.top)), SInt16(800 - (overhung.right - overhung.left)))},
      {above, 0, at(raised, 0, 0)},
      {huge, 0, large},  // taller than the screen: stays
      {huge, kWindowConstrainMoveRegardlessOfFit, at(large, 0, 0)},
  };
  for (const constraintcase& c : cases) {
    // Each case gets a new window, because constraining moves the one it is given.
    TestWindow w(c.content);
    ASSERT_EQ(ConstrainWindowToScreen(w, kWindowStructureRgn, c.options), noErr);
    Rect now{};
    ASSERT_EQ(GetWindowBounds(w, kWindowStructureRgn, &now), noErr);
    EXPECT_TRUE(EqualRect(&now, &c.structure)) << c.content.top << "," << c.content.left << " -> " << now.top << ","
                                               << now.left << "," << now.bottom << "," << now.right;
  }
  EXPECT_EQ(ConstrainWindowToScreen(nullptr, kWindowStructureRgn, 0), errInvalidWindowPtr);
}

}  // namespace
