// Anchored objects laid out for a new window size: the rule letters and tokens, neighbours and
// bounds, the reference size and the background's flags; over real user-property lists.
#include "shell/anchoring.h"

#include "fields/fieldediting.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "shell/userproptext.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"
#include "values/fred.h"

#include <gtest/gtest.h>

#include <cstring>
#include <strings.h>
#include <vector>

// Runs the anchoring layout on hand-made window, background and card records and compares the
// rectangles it leaves behind. A test gives the card a reference size and a list of objects with
// anchor texts, changes the window's rectangle, then calls resizespots, which measures the change
// against the reference and rewrites both the objects and that reference. The parsers of the two
// property texts are also tested alone, without the records. The functions defined here do nothing
// and return 0; they stand outside the unnamed namespace so that they have external linkage.
short putdownfield() { return 0; }
short putdownmodes() { return 0; }

namespace {

class Anchoring : public ::testing::Test {
 protected:
  // The background starts with flag 0x2, under which the tests expect objects to be laid out; the
  // card size test replaces it with 0x4. The window starts at 400 by 300, the background's own
  // card size.
  void SetUp() override {
    object_ = NewHandleClear(sizeof(windowobject));
    background_ = NewHandleClear(sizeof(back));
    card_ = NewHandleClear(sizeof(card));
    recordsof<back>(background_)->flags = 0x2;
    recordsof<back>(background_)->cardwidth = 400;
    recordsof<back>(background_)->cardheight = 300;
    entry_.windowrecord = object_;
    entry_.backrecord = background_;
    entry_.cardrecord = card_;
    window(400, 300);
  }
  // Property lists hang from the records, so they are dumped while the records can still be read:
  // first each object's, then the object lists, then the background's and card's, and last the
  // three records. A list that was never made is null and skipped.
  void TearDown() override {
    for (Handle list : {entry_.cardspots, entry_.backspots})
      for (long i = 0; list && i < GetHandleSize(list) / Size(sizeof(spot)); ++i)
        dumprop(recordsof<spot>(list)[i].userprops);
    for (Handle h : {entry_.cardspots, entry_.backspots}) if (h) DisposeHandle(h);
    dumprop(recordsof<back>(background_)->userprops);
    dumprop(recordsof<card>(card_)->userprops);
    for (Handle h : {object_, background_, card_}) DisposeHandle(h);
  }
  // The corner lies at top 50, left 60 rather than at zero, so a layout that took the right or
  // bottom edge for the width or height would give wrong results.
  void window(SInt16 width, SInt16 height) { recordsof<windowobject>(object_)->rect = Rect{50, 60, SInt16(50 + height), SInt16(60 + width)}; }
  // A card object of that rectangle and ID with its anchorData.
  void object(Rect r, const char* anchor, UInt32 id = 1) {
    spot s{};
    s.type = 205;
    s.id = id;
    s.rect = r;
    if (anchor) setuserproptext(&s.userprops, "anchorData", anchor);
    if (!entry_.cardspots) entry_.cardspots = NewHandle(0);
    // The record is appended as a plain copy of its bytes, so from here the list holds the only
    // lasting reference to the property handle, and TearDown dumps it there. Objects are found by
    // index in the order they were added.
    PtrAndHand(&s, entry_.cardspots, sizeof s);
  }
  void reference(Handle* props, const char* size) { setuserproptext(props, "referenceSize", size); }
  Handle* cardprops() { return &recordsof<card>(card_)->userprops; }
  Rect rect(int i) const { return recordsof<spot>(entry_.cardspots)[i].rect; }

  wind entry_{};
  Handle object_ = nullptr, background_ = nullptr, card_ = nullptr;
};

// A mismatch reports only false, not the edges that differ.
bool same(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

TEST(AnchorData, LettersAndTokens) {
  // The rules come out in the order left, top, right, bottom, and letters are raised to capitals:
  // "ltrb" gives 'R' at index 2.
  anchorrule r[4];
  EXPECT_TRUE(parseanchordata("ltrb", 4, r));
  EXPECT_EQ(r[2].letter, 'R');
  EXPECT_TRUE(parseanchordata("L, T, R, B", 10, r));
  EXPECT_EQ(r[3].letter, 'B');
  EXPECT_FALSE(parseanchordata("L T R B", 7, r));  // blanks end only the first token
  EXPECT_FALSE(parseanchordata("TTRB", 4, r));      // T is no rule of the left edge
  EXPECT_FALSE(parseanchordata("L,T,*,B", 7, r));
  EXPECT_TRUE(parseanchordata("-20:200,T,R,~99999999", 21, r));
  // The leading minus marks a centring rule with its bounds and is no sign, so the first number
  // reads 20 and not -20.
  EXPECT_EQ(r[0].first, 20);
  EXPECT_EQ(r[0].second, 200);
  EXPECT_EQ(r[3].id, 99999999);
  EXPECT_TRUE(parseanchordata("-99999:7,T,R,B", 14, r));
  EXPECT_EQ(r[0].first, 32767);  // clamped to 16 bits
  SInt16 w = 0, h = 0;
  EXPECT_TRUE(parsereferencesize("640,480", 7, &w, &h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  for (const char* bad : {"0,0", "0,480", "640,-1", "x", ""}) EXPECT_FALSE(parsereferencesize(bad, long(std::strlen(bad)), &w, &h)) << bad;
}

TEST_F(Anchoring, RulesFollowTheWindow) {
  reference(cardprops(), "400,300");
  object({100, 100, 150, 200}, "LTRB");
  object({100, 100, 150, 200}, "RBRB");
  object({100, 100, 150, 200}, "LTLT");
  object({100, 100, 150, 200}, "L T R B");
  object({100, 100, 150, 200}, "-20:200,T,S,T");
  // The window is now 100 wider and 100 higher than the reference. An edge tied to the right or
  // bottom moves by 100: under LTRB the right edge goes from 200 to 300 and the bottom from 150 to
  // 250.
  window(500, 400);
  resizespots(&entry_, 0, 0, 0);
  EXPECT_TRUE(same(rect(0), Rect{100, 100, 250, 300}));  // stretched
  EXPECT_TRUE(same(rect(1), Rect{200, 200, 250, 300}));  // with the bottom-right corner
  EXPECT_TRUE(same(rect(2), Rect{100, 100, 150, 200}));
  EXPECT_TRUE(same(rect(3), Rect{100, 100, 150, 200}));  // only two rules: nothing
  EXPECT_EQ(rect(4).left, 137);                          // scaled centre 187 less half the width
  EXPECT_EQ(rect(4).right - rect(4).left, 100);
  // The layout stores the new size as the reference, so the next resize is measured from here and
  // the same change is not applied twice.
  std::string text;
  ASSERT_TRUE(userproptext(*cardprops(), "referenceSize", &text));
  EXPECT_EQ(text, "500,400");
}

TEST_F(Anchoring, ANeighboursGapAndBoundsAreKept) {
  reference(cardprops(), "400,300");
  object({100, 20, 150, 60}, "~12,T,~12,T", 5);      // lower in the list: laid out after 12
  object({100, 100, 150, 200}, "RTRT", 12);
  object({100, 100, 150, 200}, "-20:120,T,S,T", 7);
  window(800, 300);
  resizespots(&entry_, 2, 0, 0);
  EXPECT_EQ(rect(1).left, 500);
  // The gap is taken from 12's old right edge, 20 - 200 = -180, and added to its new one, 600,
  // which gives 420. Object 12 must therefore be placed first although it comes later in the list.
  EXPECT_EQ(rect(0).left, 20 - 200 + 600);  // its gap to 12's right edge
  EXPECT_EQ(rect(2).left, 120);             // the centre would be 250: at most 120
}

TEST_F(Anchoring, TheKeepFlagCreatesAMissingReferenceAndMovesNothing) {
  object({100, 100, 150, 200}, "LTRB");
  window(500, 400);
  resizespots(&entry_, 0, 1, 0);
  EXPECT_TRUE(same(rect(0), Rect{100, 100, 150, 200}));
  std::string text;
  ASSERT_TRUE(userproptext(*cardprops(), "referenceSize", &text));
  EXPECT_EQ(text, "500,400");
  // Forced, the card's objects are laid out whatever the keep flag says.
  reference(cardprops(), "250,200");
  // Against the reference of 250 by 200 the window is 250 wider and 200 higher, so the right edge
  // goes to 450 and the bottom to 350.
  resizespots(&entry_, 0, 1, 2);
  EXPECT_TRUE(same(rect(0), Rect{100, 100, 350, 450}));
}

TEST_F(Anchoring, AnUnusableReferenceCountsAsTheWindowSize) {
  // With the window's own 400 by 300 in place of the bad text the change is zero, so nothing
  // moves.
  reference(cardprops(), "0,-5");
  object({100, 100, 150, 200}, "LTRB");
  resizespots(&entry_, 0, 0, 0);
  EXPECT_TRUE(same(rect(0), Rect{100, 100, 150, 200}));
}

TEST_F(Anchoring, CardSizeFollowsTheWindowWithoutLayingOutUnlessAnchored) {
  // This replaces 0x2 instead of adding to it: the card size is updated, but the object stays
  // although the window has outgrown the reference.
  recordsof<back>(background_)->flags = 0x4;
  reference(cardprops(), "400,300");
  object({100, 100, 150, 200}, "LTRB");
  window(640, 480);
  resizespots(&entry_, 0, 0, 0);
  EXPECT_EQ(recordsof<back>(background_)->cardwidth, 640);
  EXPECT_EQ(recordsof<back>(background_)->cardheight, 480);
  EXPECT_TRUE(same(rect(0), Rect{100, 100, 150, 200}));
}

}  // namespace
