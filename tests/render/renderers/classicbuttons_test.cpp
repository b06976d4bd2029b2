// Rectangle and polygon buttons: names inside the shape, hilite, disabled gray, alignment,
// shadows, frames and the editing outline.
#include <gtest/gtest.h>

#include "platform/core/memory.h"
#include "platform/gui/draw/quickdraw.h"
#include "render/renderers/classicbuttons.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "tests/render/renderers/rendererfixture.h"

namespace {

// Rect fields run top, left, bottom, right, so the button covers h 30 to 89 and v 20 to 43. The
// inset rectangle leaves out its one-pixel border, which lets the tests tell names and hilite from
// frame and outline.
constexpr Rect kbutton{20, 30, 44, 90};
constexpr Rect kinset{21, 31, 43, 89};

class ClassicButtons : public RendererTest {
 protected:
  void TearDown() override {
    disposespotdata(button);
    RendererTest::TearDown();
  }
  // The type picks the renderer, so a test sets button.type before it draws. Mode 3 is the default
  // because it adds no outline: the ink counted is then the button's own.
  void draw(SInt16 mode = 3) {
    if (button.type == stylepolygonbutton) LowDrawPolygonBtn(&button, mode, 32);
    else LowDrawRectBtn(&button, mode, 32);
  }
  spot button = makespot(stylerectbutton, classbutton, kbutton);
};

TEST_F(ClassicButtons, NamesShowInsideTheInsetRectangleEvenWhenTooLong) {
  for (const char* name : {"OK", "WWWWWWWWWW"}) {
    // A fresh world for each name, or the ink of "OK" would let the second name pass without being
    // drawn.
    makeworld(32);
    setname(button, name);
    draw();
    EXPECT_GT(inkinside(kinset), 0) << name;
    EXPECT_EQ(inkoutside(kinset), 0) << name;
  }
}

TEST_F(ClassicButtons, AHilitedButtonWithoutNameInvertsExactlyItsInside) {
  button.flags |= 0x40;
  draw();
  // The inset is 58 by 22, so exactly 1276 pixels must turn dark. A smaller count means a hole,
  // and the check after it catches a spill.
  EXPECT_EQ(inkinside(kinset), (kinset.right - kinset.left) * (kinset.bottom - kinset.top));
  EXPECT_EQ(inkoutside(kinset), 0);
}

TEST_F(ClassicButtons, ADisabledNameIsGrayOnDeepScreens) {
  setname(button, "Gray");
  button.flags |= 0x80;
  draw();
  int gray = 0;
  // A pixel with ink must be exactly this gray. The count guards the loop, which would also pass
  // if no name were drawn.
  for (int v = kinset.top; v < kinset.bottom; ++v)
    for (int h = kinset.left; h < kinset.right; ++h)
      if (!white(h, v)) {
        EXPECT_EQ(at(h, v), 0x888888u) << h << "," << v;
        ++gray;
      }
  EXPECT_GT(gray, 0);
}

TEST_F(ClassicButtons, LeftAlignedNamesStartSevenPixelsIn) {
  setname(button, "Left");
  button.word76 = -2;
  draw();
  // The strip left of h 37 is empty over the world's whole height, and the five columns from 37
  // hold ink. Together they pin the start of the name.
  EXPECT_EQ(inkinside(Rect{0, 0, 150, SInt16(kbutton.left + 7)}), 0);
  EXPECT_GT(inkinside(Rect{kbutton.top, SInt16(kbutton.left + 7), kbutton.bottom, SInt16(kbutton.left + 12)}), 0);
}

TEST_F(ClassicButtons, OnlyTheButtonToolsShowTheOutlineOfAnInvisibleButton) {
  struct Case {
    SInt16 mode;
    bool outline;
  } const cases[] = {{0, false}, {1, true}, {2, false}, {3, false}, {4, true}};
  for (const Case& c : cases) {
    makeworld(32);
    draw(c.mode);
    // With the inset and the surroundings both empty, ink in kbutton can only lie on its one-pixel
    // border, which is the outline.
    EXPECT_EQ(inkinside(kinset), 0) << c.mode;
    EXPECT_EQ(inkoutside(kbutton), 0) << c.mode;
    EXPECT_EQ(inkinside(kbutton) > 0, c.outline) << c.mode;
  }
}

TEST_F(ClassicButtons, ShadowFillAndFrame) {
  button.display[1] = 1;  // shadow and fill
  button.display[3] = 1;  // frame
  button.shadowoffset = 3;
  button.penwidth = button.penheight = 2;
  draw(1);
  EXPECT_EQ(at(kbutton.left, kbutton.top), kblack);        // frame
  EXPECT_EQ(at(kbutton.left + 1, kbutton.top + 1), kblack);  // 2 pixels wide
  EXPECT_TRUE(white(kbutton.left + 2, kbutton.top + 2));   // white fill inside
  // The shadow is the button moved by 3: h 33 to 92, v 23 to 46. So (91, 45) is in it, while (93,
  // 47) is just past its corner and (31, 45) is left of it.
  EXPECT_EQ(at(kbutton.right + 1, kbutton.bottom + 1), kblack);  // shadow below right
  EXPECT_TRUE(white(kbutton.right + 3, kbutton.bottom + 3));
  EXPECT_TRUE(white(kbutton.left + 1, kbutton.bottom + 1));  // the shadow starts 3 pixels in
}

TEST_F(ClassicButtons, AHilitedPolygonButtonInvertsItsPolygon) {
  button.type = stylepolygonbutton;
  // Between OpenPoly and ClosePoly the lines are collected instead of drawn, so the world is still
  // white when the button is drawn.
  PolyHandle poly = OpenPoly();
  MoveTo(30, 20);
  LineTo(90, 20);
  LineTo(60, 60);
  LineTo(30, 20);
  ClosePoly();
  button.data = reinterpret_cast<Handle>(poly);
  button.flags |= 0x40;
  draw();
  EXPECT_EQ(at(60, 25), kblack);
  // At v 55 the triangle's left edge has reached h 56, so h 35 is well outside it.
  EXPECT_TRUE(white(35, 55));  // outside the triangle, inside its box
  EXPECT_EQ(inkoutside(Rect{20, 30, 60, 90}), 0);
}

TEST_F(ClassicButtons, ADamagedPolygonDrawsNothing) {
  button.type = stylepolygonbutton;
  button.data = NewHandleClear(6);  // shorter than a polygon header
  button.display[1] = button.display[3] = 1;
  button.flags |= 0x40;
  draw();
  // An empty rectangle contains no pixel, so this counts the ink of the whole world.
  EXPECT_EQ(inkoutside(Rect{0, 0, 0, 0}), 0);
}

}  // namespace
