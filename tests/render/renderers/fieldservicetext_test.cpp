// Text graphics and fields over the real field services: the text engine lays the packed text out
// and draws it, and its ink stays where the object's text belongs.
#include <gtest/gtest.h>

#include "fields/fieldhookinstall.h"
#include "fields/fieldroutes.h"
#include "platform/core/memory.h"
#include "render/renderers/fieldframe.h"
#include "render/renderers/graphicshapes.h"
#include "render/spotfields.h"
#include "shell/shellroutes.h"
#include "shell/textkeys.h"
#include "tests/render/renderers/rendererfixture.h"
#include "tests/support/fixtureproject.h"
#include "textengine/txrecord.h"
#include "textengine/txroutes.h"

namespace {

constexpr char kwords[] = "Some words that wrap over several lines of this object";

class FieldServiceText : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    saved = fieldhooks;
    savedshell = shellhooks;
    installtexthooks();
    installfieldhooks();
    shellhooks.weinsert = weinsert;  // unstyled packed text is inserted whole
  }
  void TearDown() override {
    if (object.liverecord) TXDispose(static_cast<TXHandle>(object.liverecord));
    object.liverecord = nullptr;
    disposespotdata(object);
    fieldhooks = saved;
    shellhooks = savedshell;
    RendererTest::TearDown();
  }
  fieldroutes saved{};
  shellroutes savedshell{};
  spot object{};
};

TEST_F(FieldServiceText, ATextGraphicFramedTwoByTwoKeepsItsTextInsideTheFrame) {
  object = makespot(styletext, classgraphic, Rect{20, 20, 80, 90});
  object.data = fixturepackedtext(kwords, {});
  object.display[3] = 1;
  object.penwidth = object.penheight = 2;
  object.penpattern.fill(0);  // a white frame: every ink is the text's
  LowDrawTextGrc(&object, 3, 32);
  const Rect inside{22, 22, 78, 88};
  EXPECT_GT(inkinside(inside), 0);
  EXPECT_EQ(inkoutside(inside), 0);
}

TEST_F(FieldServiceText, AFieldsTextInkLiesInsideItsViewRectangle) {
  object = makespot(300, classfield, Rect{20, 20, 100, 120});
  object.data = fixturepackedtext(kwords, {});
  LongRect dest{}, view{};
  fieldhooks.ldestview(&object, &dest, &view);
  LowDrawField(&object, 3, nullptr, 0);
  ASSERT_NE(object.liverecord, nullptr);  // a text field keeps the record it was drawn from
  const Rect inside{SInt16(view.top), SInt16(view.left), SInt16(view.bottom), SInt16(view.right)};
  EXPECT_GT(inkinside(inside), 0);
  EXPECT_EQ(inkoutside(inside), 0);
}

}  // namespace
