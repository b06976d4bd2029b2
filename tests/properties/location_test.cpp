// The location and size properties: views of a spot's rectangle, moving and sizing within 16 bits,
// empty rectangles, windows within their limits, and the store's numbers.
#include "properties/propertyconverters.h"
#include "render/offscreen.h"
#include "script/tokens.h"
#include "store/projectrecord.h"
#include "tests/properties/objectpropertyfixture.h"

namespace {

// Card spots: 0 B (left 10, top 20, right 31, bottom 41), 5 Line, 6 Box, 7 Poly.
using Location = ObjectPropertyTest;

TEST_F(Location, TheViewsOfASpotsRectangle) {
  for (const auto& [phrase, expected] : std::initializer_list<std::pair<const char*, const char*>>{
           {"the loc of button 1", "20,30"},
           {"the width of button 1", "21"},
           {"the height of button 1", "21"},
           {"the botRight of button 1", "31,41"},
           {"the topLeft of button 1", "10,20"},
           {"the rect of button 1", "10,20,31,41"},
           {"the rect of card 1", "error 2"},
           {"the loc of msg", "0,0"},  // no message box is made here
           {"the loc", "error 5"},
       }) {
    EXPECT_EQ(get(phrase), expected) << phrase;
  }
  EXPECT_EQ(get("the rect of bkgnd 1").substr(0, 4), "0,0,");
}

TEST_F(Location, SizesKeepTheCentre) {
  EXPECT_EQ(set("set the width of button 1 to 11"), 0);
  EXPECT_EQ(cardspot(0).rect.left, 15);
  EXPECT_EQ(cardspot(0).rect.right, 26);
  EXPECT_EQ(set("set the height of button 1 to 10"), 0);
  EXPECT_EQ(cardspot(0).rect.top, 25);
  EXPECT_EQ(cardspot(0).rect.bottom, 35);
  EXPECT_EQ(set("set the loc of button 1 to 100,100"), 0);
  EXPECT_EQ(get("the loc of button 1"), "100,100");
  EXPECT_EQ(get("the width of button 1"), "11");
}

TEST_F(Location, EdgesOutsideSixteenBitsAndEmptyRectangles) {
  const Rect before = cardspot(0).rect;
  EXPECT_EQ(set("set the left of button 1 to 40000"), 209);
  EXPECT_EQ(set("set the loc of button 1 to 40000,10"), 209);
  EXPECT_EQ(set("set the rect of graphic 5 to 10,10,10,10"), 66);
  EXPECT_EQ(set("set the rect of graphic 4 to 10,10,10,10"), 0);  // a line may be empty
  EXPECT_EQ(set("set the width of button 1 to 0"), 66);
  EXPECT_EQ(set("set the left of button 1 to 1 2"), 19);
  EXPECT_EQ(set("set the left of card 1 to 4"), 2);
  EXPECT_EQ(cardspot(0).rect.left, before.left);
  EXPECT_EQ(cardspot(0).rect.right, before.right);
  Rect r{0, 0, 10, 20};
  EXPECT_FALSE(makearect(tkright, 0, 0, -32760, &r));
  EXPECT_EQ(r.right, 20);
}

// Moving the pointer itself is left out here: on the offscreen platform the pointing device it
// makes crashes the toolkit's teardown at exit.
TEST_F(Location, ThePointerTakesOnlyItsLocation) {
  EXPECT_EQ(set("set the rect of cursor to 1,2,3,4"), 65);
  EXPECT_EQ(set("set the width of cursor to 4"), 65);
  EXPECT_EQ(set("set the loc of cursor 100,120"), 7);
}

TEST_F(Location, WindowSizesAreRefusedOutsideOneTo32767) {
  const Rect buffer{0, 0, 1000, 1200};  // window sizes are cut to the shared buffer's
  SetOffScreenBounds(&buffer);
  const std::string size = get("the windowSize of window 1");
  EXPECT_EQ(set("set the windowSize of window 1 to 0,100"), 66);
  EXPECT_EQ(set("set the windowSize of window 1 to 40000,100"), 209);
  EXPECT_EQ(set("set the windowSize of window 1 to -5,100"), 66);
  EXPECT_EQ(get("the windowSize of window 1"), size);
  EXPECT_EQ(set("set the windowSize of button 1 to 100,100"), 61);
  EXPECT_EQ(set("set the backSize of window 1 to 100,100"), 60);
  EXPECT_EQ(set("set the windowSize of window 1 to 200,150"), 0);
  EXPECT_EQ(get("the windowSize of window 1"), "200,150");
  mainglobals.dontlimitwindows = 0;
  EXPECT_EQ(set("set the windowSize of window 1 to 1000,1000"), 0);
  EXPECT_EQ(get("the windowSize of window 1"), "400,300");  // the background's card size
  const Rect none{};
  SetOffScreenBounds(&none);
}

TEST_F(Location, SizesOfTheStoreAndTheOwnerOfACard) {
  EXPECT_EQ(get("the size of card 1"), std::to_string(mainglobals.current.project->header.storelength));
  EXPECT_EQ(get("the freeSize of window 1"), std::to_string(mainglobals.current.project->header.freebytes));
  EXPECT_EQ(get("the size of button 1"), "error 2");
  EXPECT_EQ(get("the owner of card 1").find("bkgnd"), 0u);
  EXPECT_EQ(get("the owner of window 1"), "error 51");
  EXPECT_EQ(get("the backSize of card 1"), "error 60");
}

}  // namespace
