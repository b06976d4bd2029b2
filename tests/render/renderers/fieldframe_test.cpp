// Fields without the field services: shadow and fill, theme fill, pen frames inside the rectangle,
// the theme frame, the editing outline by tool, and list records left to list fields.
#include <gtest/gtest.h>

#include "fields/fieldroutes.h"
#include "platform/gui/draw/quickdraw.h"
#include "render/renderers/fieldframe.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "tests/render/renderers/rendererfixture.h"

namespace {

constexpr Rect kfield{20, 20, 60, 100};  // top, left, bottom, right: (20, 20, 100, 60) as h, v

class FieldFrame : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    saved = fieldhooks;
    fieldhooks = fieldroutes{};
  }
  void TearDown() override {
    fieldhooks = saved;
    RendererTest::TearDown();
  }
  void draw(SInt16 mode = 3) { LowDrawField(&field, mode, nullptr, 0); }
  fieldroutes saved{};
  spot field = makespot(300, classfield, kfield);
};

TEST_F(FieldFrame, AShadowFallsThreePixelsRightAndDown) {
  field.display[1] = 1;
  field.shadowoffset = 3;
  field.word54 = 0;  // solid shadow
  draw();
  struct Case {
    int h, v;
    bool black;
  } const cases[] = {{100, 23, true}, {102, 62, true}, {50, 61, true}, {100, 22, false}, {103, 62, false},
                     {50, 40, false}, {22, 61, false}};
  for (const Case& c : cases) EXPECT_EQ(at(c.h, c.v) == kblack, c.black) << c.h << "," << c.v;
  EXPECT_EQ(mainglobals.fielddrawing, 0);
}

TEST_F(FieldFrame, AThemeFillShowsNeitherFillNorShadow) {
  field.display[0] = 1;
  field.display[1] = 1;
  field.shadowoffset = 3;
  field.display[5] = 255;  // a black fill that must not show
  draw();
  EXPECT_EQ(inkoutside(Rect{0, 0, 0, 0}), 0);
}

TEST_F(FieldFrame, APenFrameLiesInsideAndTheThemeFrameOnePixelFurtherIn) {
  field.display[3] = 1;
  field.penwidth = field.penheight = 2;
  field.display[7] = 35;  // a colour pen
  draw();
  const UInt32 pen = at(20, 20);
  EXPECT_NE(pen, kwhite);
  Rect inner = kfield;
  InsetRect(&inner, 2, 2);
  EXPECT_EQ(inkinside(inner), 0);
  EXPECT_EQ(inkoutside(kfield), 0);
  EXPECT_EQ(at(21, 30), pen);
  EXPECT_EQ(at(99, 59), pen);

  field.flags |= spotflagshowframe;
  makeworld(32);
  draw();
  EXPECT_EQ(at(20, 30), pen);
  EXPECT_EQ(at(21, 30), 0xB4B4B4u);  // no window is hilited: the inactive frame over the pen's inner row
  EXPECT_EQ(at(22, 30), kwhite);
}

TEST_F(FieldFrame, ATransparentFieldShowsItsOutlineOnlyToTheFieldTools) {
  Rect ring = kfield;
  InsetRect(&ring, -1, -1);
  struct Case {
    SInt16 mode;
    bool outline;
  } const cases[] = {{0, false}, {1, false}, {2, true}, {3, false}, {4, true}};
  for (const Case& c : cases) {
    makeworld(32);
    draw(c.mode);
    EXPECT_EQ(inkinside(kfield), 0) << c.mode;
    EXPECT_EQ(inkoutside(ring), 0) << c.mode;
    EXPECT_EQ(inkinside(ring) > 0, c.outline) << c.mode;
  }
}

TEST_F(FieldFrame, OnlyAListFieldsSlotIsDisposedAsAList) {
  static int disposed = 0;
  disposed = 0;
  fieldhooks.disposelist = [](void*) { ++disposed; };
  int marker = 0;
  spot button = makespot(200, classbutton, kfield);
  button.liverecord = &marker;
  LowDrawField(&button, 3, nullptr, 0);
  EXPECT_EQ(disposed, 0);
  EXPECT_EQ(button.liverecord, &marker);
  mainglobals.current.tool = 605;  // the text tool: a list field is drawn as text
  spot list = makespot(302, classfield, kfield);
  list.liverecord = &marker;
  LowDrawField(&list, 3, nullptr, 0);
  EXPECT_EQ(disposed, 1);
  EXPECT_EQ(list.liverecord, nullptr);
  mainglobals.current.tool = 0;
}

}  // namespace
