// Ovals, arcs, polygons and text graphics: fills inside frames, empty inset fills, the editing
// outline by tool, themed pens.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/memory.h"
#include "platform/gui/draw/quickdraw.h"
#include "render/renderers/graphicshapes.h"
#include "render/spotfields.h"
#include "tests/render/renderers/rendererfixture.h"

namespace {

class GraphicShapes : public RendererTest {
 protected:
  void TearDown() override {
    disposespotdata(graphic);
    RendererTest::TearDown();
  }
  // The world's pixels after drawing the reference instead, in a fresh world.
  std::vector<UInt8> reference(void (*draw)()) {
    // The second world has the same depth and size as the fixture's, or the snapshots could not be
    // equal. The parameter is a plain function pointer, so the lambdas cannot capture and must
    // build their own rectangles.
    TestWorld other(32, 200, 150);
    draw();
    return other.snapshot();
  }
  spot graphic = makespot(styleoval, classgraphic, Rect{20, 20, 80, 60});
};

TEST_F(GraphicShapes, AFramedXorOvalTouchesEachPixelOnce) {
  graphic.display[1] = graphic.display[3] = 1;
  graphic.display[5] = 255;  // black fill
  graphic.penwidth = graphic.penheight = 4;
  // With xor a second black touch turns a pixel white again. Where fill and frame overlapped, the
  // result would differ from an oval painted once.
  graphic.word54 = srcXor;
  LowDrawOvalGrc(&graphic, 3, 32);
  EXPECT_EQ(world->snapshot(), reference([] {
              const Rect r{20, 20, 80, 60};
              PaintOval(&r);
            }));
}

TEST_F(GraphicShapes, AnArcTooSmallForItsPenIsFramedNotFilled) {
  graphic.type = stylearc;
  setarcrect(graphic, Rect{20, 20, 30, 30});
  graphic.textfont = 0;   // start angle
  graphic.textsize = 90;  // arc angle
  graphic.display[1] = graphic.display[3] = 1;
  graphic.display[5] = 255;
  graphic.word54 = srcXor;
  // The arc's rectangle is 10 by 10 and the pen takes 5 from each side, so 10 - 2 * 5 leaves no
  // inside to fill. The reference is therefore the frame alone.
  graphic.penwidth = graphic.penheight = 5;
  LowDrawArcGrc(&graphic, 3, 32);
  EXPECT_EQ(world->snapshot(), reference([] {
              PenSize(5, 5);
              PenMode(patXor);
              const Rect r{20, 20, 30, 30};
              FrameArc(&r, 0, 90);
            }));
}

TEST_F(GraphicShapes, AFramedPolygonIsFilledWhole) {
  graphic.type = stylepolygon;
  PolyHandle poly = OpenPoly();
  MoveTo(20, 20);
  LineTo(80, 20);
  LineTo(50, 70);
  LineTo(20, 20);
  ClosePoly();
  graphic.data = reinterpret_cast<Handle>(poly);
  graphic.display[1] = graphic.display[3] = 1;
  graphic.display[5] = 35;  // a colour fill
  graphic.penwidth = graphic.penheight = 3;
  LowDrawPolygonGrc(&graphic, 3, 32);
  // The pen hangs below the line at v 20 and covers rows 20 to 22, so row 22 is the last row of
  // the top frame. At v 40 the triangle runs from h 32 to 68, which puts (50, 40) clear of the
  // frame.
  EXPECT_EQ(at(50, 22), kblack);  // frame
  const UInt32 fill = at(50, 40);
  EXPECT_NE(fill, kblack);
  EXPECT_NE(fill, kwhite);
}

TEST_F(GraphicShapes, TheEditingOutlineBelongsToTheGraphicTools) {
  graphic.type = styletext;
  // The graphic's rectangle grown by one pixel. Ink inside this ring but not inside graphic.rect
  // can only be the outline.
  const Rect ring{19, 19, 81, 61};
  struct Case {
    SInt16 mode;
    bool outline;
  } const cases[] = {{0, true}, {1, false}, {2, false}, {3, false}, {4, true}};
  for (const Case& c : cases) {
    makeworld(32);
    LowDrawTextGrc(&graphic, c.mode, 32);
    EXPECT_EQ(inkoutside(ring), 0) << c.mode;
    EXPECT_EQ(inkinside(graphic.rect), 0) << c.mode;
    EXPECT_EQ(inkinside(ring) > 0, c.outline) << c.mode;
  }
  graphic.type = styleoval;
  makeworld(32);
  graphic.display[1] = 1;  // a filled graphic never shows it
  // The fill is white, so any ink would have to come from the outline, which mode 0 showed for the
  // unfilled graphic above.
  graphic.display[5] = 0;
  LowDrawOvalGrc(&graphic, 0, 32);
  EXPECT_EQ(inkoutside(Rect{0, 0, 0, 0}), 0);
}

TEST_F(GraphicShapes, AThemedFrameIgnoresTheInk) {
  graphic.display[3] = 1;
  graphic.display[2] = 12;  // a theme pen: our gray
  graphic.word54 = srcXor;
  LowDrawOvalGrc(&graphic, 3, 32);
  EXPECT_EQ(at(40, 20), 0xD8D8D8u);
  // The world is not renewed: the second draw lands on the first. The point (40, 20) is the top
  // middle of the oval, where its frame is sure to pass.
  LowDrawOvalGrc(&graphic, 3, 32);  // xor would have cleared it
  EXPECT_EQ(at(40, 20), 0xD8D8D8u);
}

}  // namespace
