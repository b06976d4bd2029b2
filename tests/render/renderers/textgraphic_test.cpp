// Text graphics with field services standing in: the text laid out inside the frame, drawn
// without erasing, and bracketed by the text comments when drawn into another port.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "fields/fieldroutes.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/quickdraw.h"
#include "render/renderers/graphicshapes.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "tests/render/renderers/rendererfixture.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"

namespace {

std::vector<int> comments;  // picture comment kinds, -1 for each text call

// Lays the text out in a new record and returns null if any step fails, disposing the half-built
// record first. HandToHand replaces copy with a duplicate, so the record works on its own text and
// the spot's data handle stays with the spot.
TXHandle plaintext(const LongRect* dest, const LongRect* view, Handle text, Handle*, short, short, short, short) {
  TXHandle rec = nullptr;
  if (TXNew(dest, view, 0, &rec) != noErr) return nullptr;
  Handle copy = text;
  if (HandToHand(&copy) != noErr || TXUseText(copy, rec) != noErr || TXCalText(rec) != noErr) {
    TXDispose(rec);
    return nullptr;
  }
  return rec;
}

// Sends only the opening pair; the closing 151 and 131 that the last test expects must come from
// the drawing code.
void opencomments(TXHandle) {
  PicComment(130, 0, nullptr);
  PicComment(150, 0, nullptr);
}

class TextGraphic : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    saved = fieldhooks;
    fieldhooks = fieldroutes{};
    fieldhooks.westupidtext = plaintext;
    fieldhooks.weopentextcom = opencomments;
    graphic.data = NewHandle(0);
    const char text[] = "Some words that wrap over lines";
    PtrAndHand(text, graphic.data, Size(std::strlen(text)));
    comments.clear();
  }
  void TearDown() override {
    disposespotdata(graphic);
    mainglobals.portdrawing = 0;
    // The custom procedures come off the port while its world still exists, since the base
    // TearDown destroys it.
    SetPortGrafProcs(CurrentPort(), nullptr);
    fieldhooks = saved;
    RendererTest::TearDown();
  }
  fieldroutes saved{};
  spot graphic = makespot(styletext, classgraphic, Rect{20, 20, 80, 90});
};

TEST_F(TextGraphic, TheTextStaysInsideAFrameTwoPixelsWide) {
  graphic.display[3] = 1;
  graphic.penwidth = graphic.penheight = 2;
  graphic.penpattern.fill(0);  // a white frame: every ink is the text's
  LowDrawTextGrc(&graphic, 3, 32);
  // The spot's rectangle is 20, 20, 80, 90; two pixels of frame on each side leave 22, 22, 78, 88.
  const Rect inside{22, 22, 78, 88};
  EXPECT_GT(inkinside(inside), 0);
  EXPECT_EQ(inkoutside(inside), 0);
}

TEST_F(TextGraphic, TextIsDrawnOverTheFillNotErased) {
  graphic.display[1] = 1;
  graphic.display[5] = 35;  // a colour fill
  LowDrawTextGrc(&graphic, 3, 32);
  // Taken near the bottom right corner as the sample of the fill.
  const UInt32 fill = at(85, 75);
  EXPECT_NE(fill, kwhite);
  int textpixels = 0;
  // A white pixel inside the frame would mean that the text had erased its background; black ones
  // are the letters.
  for (int v = 20; v < 80; ++v)
    for (int h = 20; h < 90; ++h) {
      EXPECT_NE(at(h, v), kwhite) << h << "," << v;
      textpixels += at(h, v) == kblack;
    }
  EXPECT_GT(textpixels, 0);
}

TEST_F(TextGraphic, IntoAnotherPortTheTextIsBracketedByItsComments) {
  // Static because the port keeps a pointer to the record until TearDown removes it. The
  // procedures are plain function pointers, so the lambdas capture nothing and write to the
  // namespace-level comments.
  static CQDProcs procs;
  SetStdCProcs(&procs);
  procs.commentProc = [](SInt16 kind, SInt16, Handle) { comments.push_back(kind); };
  procs.textProc = [](SInt16 count, const void* text, Point numer, Point denom) {
    // Successive text calls collapse into one -1, so the expected list does not depend on how many
    // pieces the wrapped text is drawn in.
    if (comments.empty() || comments.back() != -1) comments.push_back(-1);
    StdText(count, text, numer, denom);
  };
  SetPortGrafProcs(CurrentPort(), &procs);
  mainglobals.portdrawing = 1;
  LowDrawTextGrc(&graphic, 3, 32);
  EXPECT_EQ(comments, (std::vector<int>{130, 150, -1, 151, 131}));
  comments.clear();
  mainglobals.portdrawing = 0;
  LowDrawTextGrc(&graphic, 3, 32);
  EXPECT_EQ(comments, (std::vector<int>{130, 150, -1}));  // the opening is the service's to judge
}

}  // namespace
