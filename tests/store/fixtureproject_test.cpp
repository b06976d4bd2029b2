// A written fixture project reads back whole: every record unpacks and packs to its stored bytes,
// and names, card order, field texts and background order are what was described.
#include "tests/support/fixtureproject.h"

#include <gtest/gtest.h>

#include "objectbuilders.h"
#include "openproject.h"
#include "store/backtexts.h"
#include "store/cardindex.h"
#include "store/objectrecords.h"
#include "store/packedobjects.h"
#include "store/packedtext.h"
#include "store/storefile.h"
#include "values/objectutilities.h"

namespace {

// Describes a project with windows of many cards and of a single card, writes it to disk and reads
// it back through the record store. One test unpacks and repacks the records and compares them
// with their stored bytes, the next compares names, order and texts with the description, and the
// last checks how backgrounds are numbered. The ids_ tables lead from an index in the description
// to the store id, and each record taken with getvir is given back with putvir.
fixtureproject sampleproject() {
  fixtureproject p;
  p.script = "on openProject\r  beep\rend openProject";
  fixturewindow& big = addwindow(p, "Big", "on openWindow\rend openWindow");
  const size_t plain = addbackground(big, "Plain");
  const size_t ruled = addbackground(big, "Ruled", {textfield("Title", ""), button("Next", "on mouseUp\r  go next\rend")});
  // With 250 cards the window's index needs more than two pages of 100. Cards 3, 6, 9 and so on
  // use Plain and the others Ruled, so card 2 has a background with a field.
  for (int i = 1; i <= 250; ++i) {
    fixturecard& c = addcard(big, i % 3 == 0 ? plain : ruled, "card " + std::to_string(i),
                             {textfield("Body", "text of card " + std::to_string(i),
                                        {{0, 3, 1, 12, {0, 0, 0}}, {4, 4, 0, 18, {0xFFFF, 0, 0}}})});
    // Ruled's Title field is described as empty; its text on a given card comes from here.
    c.backtexts = {"title " + std::to_string(i)};
  }
  fixturewindow& small = addwindow(p, "Small");
  const size_t only = addbackground(small, "Only", {graphic(102, "Oval")});
  addcard(small, only, "alone").spots.push_back(textfield("Attached", "x"));
  small.cards.back().spots.back().attachments = {{104, "char formats"}, {105, "styles"}};
  fixturewindow& empty = addwindow(p, "Empty");
  // The window called Empty still has one card, whose name is the empty string.
  addcard(empty, addbackground(empty, "E"), "");
  addmenu(p, "File", {"Open", "Close", "-", "Quit"});
  addresource(p, fourcc("CURS"), 128, "Pen", std::string(68, 'c'));
  addresource(p, fourcc("clut"), 1000, "", "table");
  return p;
}

class FixtureProject : public OpenProject {
 protected:
  std::string name(SInt32 id) {
    Str255 n;
    EXPECT_EQ(namevir(f_, id, n), noErr);
    // The name is a Pascal string: byte 0 holds the length and the characters follow without a
    // terminator.
    return std::string(reinterpret_cast<char*>(n + 1), n[0]);
  }
};

TEST_F(FixtureProject, WrittenClosedVerifiedAndReopenedUnpacksEqual) {
  const fixtureproject p = sampleproject();
  openproject(p);
  // Closing and reopening makes the comparison below use what was written to the file. The
  // verification between the two steps finds the project by volume, folder and name.
  closeproject();
  EXPECT_EQ(verifystar(volume_, folder_, name_), 1000);
  reopen();
  // The records with fixed ids come first; those of windows, backgrounds, cards, menus and
  // resources got their ids when the project was written.
  std::vector<SInt32> all{storeproject, storewindows, storemenus, storeresources, storespare};
  for (size_t w = 0; w < ids_.windows.size(); ++w) {
    all.push_back(ids_.windows[w]);
    all.insert(all.end(), ids_.backgrounds[w].begin(), ids_.backgrounds[w].end());
    all.insert(all.end(), ids_.cards[w].begin(), ids_.cards[w].end());
  }
  all.insert(all.end(), ids_.menus.begin(), ids_.menus.end());
  all.insert(all.end(), ids_.resources.begin(), ids_.resources.end());
  for (SInt32 id : all) {
    Handle stored = NewHandle(0);
    // getstar delivers the packed bytes as stored, getvir the unpacked object. Packing that object
    // again with fast has to give the same bytes, so a field lost or altered either way shows up
    // here.
    ASSERT_EQ(getstar(f_, id, stored), noErr) << id;
    Handle object = nullptr;
    ASSERT_EQ(getvir(f_, id, &object), noErr) << id;
    Handle again = NewHandle(0);
    ASSERT_EQ(fast(object, again), noErr);
    EXPECT_EQ(bytesof(again), bytesof(stored)) << id;
    ASSERT_EQ(putvir(f_, id), noErr);
    DisposeHandle(stored);
    DisposeHandle(again);
  }
}

TEST_F(FixtureProject, NamesOrderAndTextsAreAsDescribed) {
  const fixtureproject p = sampleproject();
  openproject(p);
  Handle book = nullptr;
  ASSERT_EQ(getvir(f_, storewindows, &book), noErr);
  EXPECT_EQ(bookcount(book), 3u);
  for (size_t w = 0; w < 3; ++w) {
    bookentry e{};
    ASSERT_EQ(getbook(f_, book, SInt32(w + 1), &e), 0);
    EXPECT_EQ(SInt32(e.storeid), ids_.windows[w]);
    // Window ids count up from 100, so the three windows have 100, 101 and 102.
    EXPECT_EQ(e.id, 100 + w);
    EXPECT_EQ(name(ids_.windows[w]), p.windows[w].name);
  }
  ASSERT_EQ(putvir(f_, storewindows), noErr);
  Handle window = nullptr;
  ASSERT_EQ(getvir(f_, ids_.windows[0], &window), noErr);
  EXPECT_EQ(recordsof<windowobject>(window)->cards, 250u);
  // The first and last card, and the two on either side of the limit of 100 entries to a page.
  for (SInt32 n : {1, 100, 101, 250}) {
    cardentry e{};
    ASSERT_EQ(getword(f_, window, n, &e), 0);
    // Entry numbers start at 1 but the id table at 0, so entry 101 matches index 100.
    EXPECT_EQ(SInt32(e.cardstoreid), ids_.cards[0][size_t(n - 1)]);
    EXPECT_EQ(name(SInt32(e.cardstoreid)), "card " + std::to_string(n));
  }
  Handle c = nullptr;
  // Index 1 is card 2, which uses Ruled, the background at index 1 that is fetched further down.
  ASSERT_EQ(getvir(f_, ids_.cards[0][1], &c), noErr);
  const spot& body = recordsof<spot>(recordsof<card>(c)->spots)[0];
  packedlayout layout{};
  ASSERT_TRUE(packedtextlayout(body.data, &layout));
  EXPECT_EQ(layout.runs, 2);
  EXPECT_EQ(std::string(*body.data + layout.textoffset, size_t(layout.textlength)), "text of card 2");
  Handle back = nullptr;
  ASSERT_EQ(getvir(f_, ids_.backgrounds[0][1], &back), noErr);
  // The local variable back hides the type of the same name, so the type needs the leading colons.
  Handle backspots = recordsof<::back>(back)->spots;
  // The background's own field has no text of its own; this call copies the card's stored text
  // into it, which is then read from the field.
  ASSERT_EQ(putbacktext(backspots, recordsof<card>(c)->backtexts), 0);
  const spot& title = recordsof<spot>(backspots)[0];
  ASSERT_TRUE(packedtextlayout(title.data, &layout));
  EXPECT_EQ(std::string(*title.data + layout.textoffset, size_t(layout.textlength)), "title 2");
  for (SInt32 id : {ids_.backgrounds[0][1], ids_.cards[0][1], ids_.windows[0]}) ASSERT_EQ(putvir(f_, id), noErr);
}

TEST_F(FixtureProject, BackgroundNumbersFollowCardOrder) {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "W");
  const size_t a = addbackground(w, "A");
  const size_t b = addbackground(w, "B");
  // B is described second but appears on the first card, so it becomes number 1 and A, first seen
  // on card 3, number 2.
  for (size_t bg : {b, b, a, b}) addcard(w, bg, "");
  const size_t unused = addbackground(w, "C");
  (void)unused;
  openproject(p);
  Handle window = nullptr;
  ASSERT_EQ(getvir(f_, ids_.windows[0], &window), noErr);
  struct Case {
    SInt32 backstoreid;
    short result;
    SInt32 number;
  };
  // The third case is background C, which no card uses: the lookup returns 60 and number keeps its
  // starting value of -1.
  for (const Case& c : {Case{ids_.backgrounds[0][b], 0, 1}, Case{ids_.backgrounds[0][a], 0, 2},
                        Case{ids_.backgrounds[0][2], 60, -1}}) {
    SInt32 number = -1;
    EXPECT_EQ(backidtobacknum(f_, window, c.backstoreid, &number), c.result);
    EXPECT_EQ(number, c.number);
  }
  ASSERT_EQ(putvir(f_, ids_.windows[0]), noErr);
}

}  // namespace
