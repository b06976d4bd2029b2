// The backdrop through the real setter: the window it makes over the offscreen desktop, its
// pixels for a repeated, stretched and patterned backdrop, a failed picture that keeps the old
// backdrop, and the window's record freed as it goes.
#include <fstream>

#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/imagefiles.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "properties/backdrop.h"
#include "tests/properties/objectpropertyfixture.h"
#include "tests/support/tempdir.h"

namespace {

constexpr UInt32 kRed = 0xFF0000, kWhite = 0xFFFFFF, kBlack = 0x000000;

// A 100 by 80 picture file: white with a red 40 by 50 block at its top-left.
std::string writetile(const TempDir& dir) {
  const Rect frame{0, 0, 80, 100}, block{0, 0, 50, 40};
  GWorldPtr world = nullptr;
  EXPECT_EQ(NewGWorld(&world, 32, &frame, nullptr, nullptr, 0), noErr);
  CGrafPtr port = nullptr;
  GDHandle device = nullptr;
  GetGWorld(&port, &device);
  SetGWorld(world, nullptr);
  PicHandle picture = OpenPicture(&frame);
  const RGBColor red{0xFFFF, 0, 0};
  ForeColor(whiteColor);
  PaintRect(&frame);
  RGBForeColor(&red);
  PaintRect(&block);
  ClosePicture();
  SetGWorld(port, device);
  DisposeGWorld(world);
  std::string bytes;
  EXPECT_EQ(ExportPictureData(picture, "png", &bytes), 0);
  KillPicture(picture);
  const std::string path = dir.file("tile.png");
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

class Backdrop : public ObjectPropertyTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(set("set the backDrop to none"), 0);
    ObjectPropertyTest::TearDown();
  }
  // The backdrop's pixel at a point of its content, 0xRRGGBB.
  static UInt32 pixel(SInt16 h, SInt16 v) {
    PixMapHandle pm = GetPortPixMap(GetWindowPort(mainglobals.backdrop));
    const auto* row = reinterpret_cast<const UInt32*>((**pm).baseAddr + long(v) * ((**pm).rowBytes & 0x3FFF));
    return row[h] & 0xFFFFFF;
  }
  static Rect content() {
    Rect r{};
    GetWindowBounds(mainglobals.backdrop, kWindowContentRgn, &r);
    return r;
  }
  TempDir dir_;
};

TEST_F(Backdrop, RepeatTilesThePictureOverTheDesktop) {
  const std::string path = writetile(dir_);
  ASSERT_EQ(set("set the backDrop to file \"" + path + "\" with aspect repeat"), 0);
  ASSERT_NE(mainglobals.backdrop, nullptr);
  EXPECT_EQ(get("the backDrop"), "file");
  EXPECT_TRUE(IsWindowVisible(mainglobals.backdrop));
  const Rect r = content();
  EXPECT_EQ(r.right - r.left, 800);
  EXPECT_EQ(r.bottom - r.top, 600);
  // Eight columns by eight rows: the last ones cut by the desktop's edge.
  for (const auto& [h, v] : {std::pair{0, 0}, {700, 0}, {0, 560}, {739, 599}, {139, 129}})
    EXPECT_EQ(pixel(SInt16(h), SInt16(v)), kRed) << h << "," << v;
  for (const auto& [h, v] : {std::pair{40, 0}, {799, 0}, {0, 559}, {99, 79}, {150, 140}})
    EXPECT_EQ(pixel(SInt16(h), SInt16(v)), kWhite) << h << "," << v;
}

TEST_F(Backdrop, FillStretchesAndPatternsPaintTheWholeWindow) {
  const std::string path = writetile(dir_);
  ASSERT_EQ(set("set the backDrop to file \"" + path + "\""), 0);
  // Stretched by 8 and 7.5: the block covers 320 by 375.
  EXPECT_EQ(pixel(319, 374), kRed);
  EXPECT_EQ(pixel(330, 374), kWhite);
  EXPECT_EQ(pixel(319, 380), kWhite);
  ASSERT_EQ(set("set the backDrop to fillPat 1 and foreGround 255,0,0"), 0);
  EXPECT_EQ(get("the backDrop"), "fillPat");
  // Pattern 1 of the project's table is all background.
  EXPECT_EQ(pixel(0, 0), kWhite);
  ASSERT_EQ(set("set the backDrop to white"), 0);
  EXPECT_EQ(get("the backDrop"), "white");
}

TEST_F(Backdrop, AFailedClauseKeepsTheOldBackdrop) {
  ASSERT_EQ(set("set the backDrop to \"black\""), 0);
  WindowRef old = mainglobals.backdrop;
  EXPECT_EQ(get("the backDrop"), "black");
  EXPECT_EQ(set("set the backDrop to file \"" + dir_.file("missing.png") + "\""), 0);
  EXPECT_EQ(set("set the backDrop to purple"), 2);
  EXPECT_EQ(set("set the backDrop to white with aspect fit"), 2);
  EXPECT_EQ(mainglobals.backdrop, old);
  EXPECT_EQ(get("the backDrop"), "black");
  EXPECT_EQ(set("set the backDrop to none"), 0);
  EXPECT_EQ(set("set the backDrop to none"), 0);
  EXPECT_FALSE(IsValidWindowPtr(old));
  EXPECT_EQ(get("the backDrop"), "none");
}

TEST_F(Backdrop, ItsWindowNeverTakesActivation) {
  ASSERT_EQ(set("set the backDrop to black"), 0);
  EventRef event = NewInputEvent(kEventClassWindow, kEventWindowGetClickActivation);
  UInt32 answer = kActivateAndHandleClick;
  SetEventParameter(event, kEventParamClickActivation, typeClickActivationResult, sizeof answer, &answer);
  EXPECT_EQ(dontActivateProc(nullptr, event, nullptr), noErr);
  GetEventParameter(event, kEventParamClickActivation, typeClickActivationResult, nullptr, sizeof answer, nullptr,
                    &answer);
  ReleaseInputEvent(event);
  EXPECT_EQ(answer, kDoNotActivateAndIgnoreClick);
  EXPECT_EQ(GetWindowKind(mainglobals.backdrop), 0x85);
}

}  // namespace
