// Screens as devices: the main device without a display, the device list, the current device,
// devices of no screen, and the screen a window is on.
#include "platform/gui/screens.h"

#include "windowsupport.h"

#include <gtest/gtest.h>

namespace {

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

}  // namespace
