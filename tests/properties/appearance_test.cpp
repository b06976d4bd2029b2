// Appearance properties where scripts cannot reach: the pictures externals move between graphics,
// the list record a list style reaches, and stored codes that have no word.
#include "properties/picturedata.h"
#include "render/pictures/pictinfo.h"
#include "store/altlists.h"
#include "store/objread.h"
#include "fields/listfields.h"
#include "platform/gui/lists.h"
#include "tests/properties/objectpropertyfixture.h"

namespace {

// Card spots: 0 "Picture" (a rectangle with a picture), 1 "Empty" (an oval without one), 2 "B" (a
// button), 3 "Rows" (a list field).
fixtureproject appearanceproject() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  fixturespot picture = picturegraphic(100, "Picture", embeddedpicture(fixturepicturebytes(20, 10, 0xFF0000)));
  picture.rect = Rect{10, 10, 30, 40};
  fixturespot rows = textfield("Rows", "a\rb");
  rows.style = 302;
  addcard(w, addbackground(w, "Plain"), "One", {picture, graphic(102, "Empty"), button("B"), rows});
  return p;
}

class Appearance : public ObjectPropertyTest {
 protected:
  fixtureproject shownfixture() const override { return appearanceproject(); }
  objread card() const {
    objread d{};
    d.kind = refcard;
    d.location = mainglobals.current;
    return d;
  }
  bool haspicture(int index) const { return getaltdata(cardspot(index).alts, altpicture) != nullptr; }
};

TEST_F(Appearance, ShufflingAPictureMovesItAndRefusesWhatCannotTakeIt) {
  objread d = card();
  EXPECT_EQ(shufflepicture(&d, 2, 1, 0), 185);  // a button as the source
  EXPECT_EQ(shufflepicture(&d, 1, 0, 0), 151);  // a source without picture
  EXPECT_TRUE(haspicture(0));
  EXPECT_EQ(shufflepicture(&d, 0, 1, 0), 0);
  EXPECT_FALSE(haspicture(0));
  EXPECT_TRUE(haspicture(1));
  EXPECT_EQ(get("the pictData of graphic 2"), "true");
  EXPECT_EQ(get("the imageRect of graphic 2"), "0,0,20,10");
}

TEST_F(Appearance, AListStyleReachesTheFieldAndItsListRecord) {
  // The list record of a shown list field, as its card's opening makes it.
  cardspot(3).liverecord = fudgealistrec(&cardspot(3));
  ASSERT_EQ(set("set the listStyle of card field \"Rows\" to selOne, selRedraw"), 0);
  EXPECT_EQ(cardspot(3).word74, 384);
  ASSERT_NE(cardspot(3).liverecord, nullptr);
  EXPECT_EQ((*static_cast<ListHandle>(cardspot(3).liverecord))->selFlags, 128);
}

TEST_F(Appearance, CodesWithoutWordsAreRefused) {
  cardspot(2).type = 208;
  EXPECT_EQ(get("the style of card button 1"), "error 43");
  EXPECT_EQ(set("set the style of card button 1 to checkBox"), 83);
  EXPECT_EQ(cardspot(2).type, 208);
  cardspot(2).type = 200;
  cardspot(2).word76 = 7;  // an alignment code of no word
  EXPECT_EQ(get("the textAlign of card button 1"), "unknown");
}

}  // namespace
