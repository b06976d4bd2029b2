// The object getter: pen, fill and shape of graphics, native-control values, kinds, and the
// defaults for new objects when no object is named.
#include "properties/spotproperties.h"
#include "render/spotfields.h"
#include "store/objectrecords.h"
#include "tests/properties/objectpropertyfixture.h"

namespace {

// Card spots: 0 B, 1 F, 2 Oval, 3 Arc, 4 Round, 5 Line, 6 Box, 7 Poly, 8 Words, 9 Check, 10 Slider,
// 11 Radio, 12 List.
using SpotGetter = ObjectPropertyTest;

// A phrase and the text that get should return for it, where a refusal is written as error and its
// number.
struct phrasecase {
  const char* phrase;
  const char* expected;
};

// Values are put straight into the records, so the getter is tested without the setters. Graphic 1
// is card spot 2, since B and F come before it, and the same offset leads from graphic 4 to spot
// 5.
TEST_F(SpotGetter, AnswersByObjectStyleAsTheTablesSay) {
  // Width and height differ on purpose: lineSize must answer 2, which shows that it reads the
  // height, while penWidth answers 3.
  cardspot(2).penwidth = 3;
  cardspot(2).penheight = 2;
  // Colours are stored from 0 and shown from 1, so this reads as 1.
  cardspot(2).display[displayfillfore] = 0;
  // An arc keeps its angles in the fields that hold font and size for text. The getter therefore
  // checks the style first, and an oval asked for its arcAngle gives error 93.
  cardspot(3).textfont = 10;  // start angle
  cardspot(3).textsize = 80;  // arc angle
  cardspot(5).word74 = 1;
  cardspot(5).word76 = 2;
  // The second point is packed into one word, with 3 in the high half and 4 in the low. Points are
  // stored vertical first and shown horizontal first, so 1, 2, 3, 4 reads as 2,1,4,3.
  cardspot(5).word78 = (3u << 16) | 4u;
  cardspot(0).shadowoffset = 4;
  cardspot(0).hilite = 1;
  cardspot(2).hilite = 0;
  for (const phrasecase& c : std::initializer_list<phrasecase>{
           {"the lineSize of graphic 1", "2"},
           {"the penWidth of graphic 1", "3"},
           {"the fillFore of graphic 1", "1"},
           {"the shadow of graphic 1", "error 95"},
           {"the shadow of button 1", "4"},
           {"the points of graphic 1", "error 80"},
           {"the points of graphic 4", "2,1,4,3"},
           {"the arcAngle of graphic 1", "error 93"},
           {"the arcAngle of graphic 2", "80"},
           {"the startAngle of graphic 2", "10"},
           {"the roundWidth of graphic 1", "error 94"},
           {"the textData of graphic 1", "error 81"},
           {"the textData of graphic 7", ""},
           {"the part of graphic 1", "3"},
           {"the selected of button 1", "true"},
           {"the selected of graphic 1", "false"},
           {"the cursor of button 1", ""},
           {"the currentValue of button 1", "error 208"},
           {"the tickMarks of button 1", "error 210"},
           {"the pattern of graphic 5", "Unknown"},
           {"the rulerUnits of button 1", "error 210"},
           {"the listStyle of field 1", "error 43"},
           {"lineSize of button 1", "1"},
       }) {
    EXPECT_EQ(get(c.phrase), c.expected) << c.phrase;
  }
}

TEST_F(SpotGetter, NativeControlsAnswerTheirStoredValues) {
  // Button 2 is spot 9, the check box, and button 3 is spot 10, the slider. The refusals below
  // differ by property: 210, 208 or 43.
  setspotcontrolvalue(cardspot(9), 1);
  setspotcontrolmaximum(cardspot(10), 100);
  setspottickcount(cardspot(10), 5);
  setspotcontrolinfo(cardspot(10), 0x0001);  // orientation up-left
  for (const phrasecase& c : std::initializer_list<phrasecase>{
           {"the currentValue of button 2", "1"},
           {"the maximumValue of button 3", "100"},
           {"the tickMarks of button 3", "5"},
           {"the orientation of button 3", "upLeft"},
           {"the buttonSize of button 3", "large"},
           {"the behavior of button 3", "error 210"},
           {"the viewSize of button 3", "error 208"},
           {"the pattern of button 3", "error 43"},
       }) {
    EXPECT_EQ(get(c.phrase), c.expected) << c.phrase;
  }
}

TEST_F(SpotGetter, TheKindOfEveryObject) {
  EXPECT_EQ(get("the kind of bkgnd 1"), "background");
  EXPECT_EQ(get("the kind of card 1"), "card");
  EXPECT_EQ(get("the kind of button 1"), "button");
  EXPECT_EQ(get("the kind of field 1"), "field");
  EXPECT_EQ(get("the kind of graphic 1"), "graphic");
  EXPECT_EQ(get("the kind of window 1"), "window");
}

TEST_F(SpotGetter, ObjectsOtherThanSpotsAndWindowsGiveTwo) {
  EXPECT_EQ(get("the lineSize of card 1"), "error 2");
  // For a window the shadow is a true or false answer, not the offset in pixels that a button
  // gives.
  EXPECT_EQ(get("the shadow of window 1"), "true");
}

TEST_F(SpotGetter, WithoutOfTheDefaultForNewObjectsOrFiftyFive) {
  EXPECT_EQ(get("lineSize"), "error 55");
  tokenizedscript s("the lineSize");
  fred value{};
  long used = 0;
  // Calls the getter directly because get does not pass on the token count. Here two tokens are
  // used, the and lineSize. The error itself is not checked, and the value is released only on
  // success.
  const short err = propspot(nullptr, s.token(0), s.chars(), vars_, &used, &value);
  EXPECT_EQ(used, 2);
  if (err == 0) disposfred(&value);
}

TEST_F(SpotGetter, PatternsAreNumberedInTheProjectsTable) {
  // The table is a two-byte count followed by 8 bytes for each pattern. The count's low byte is at
  // index 1, and the third pattern starts at 2 + 8 * 2 = 18.
  Handle table = NewHandleClear(2 + 8 * 3);
  (*table)[1] = 3;
  for (int i = 0; i < 8; ++i) (*table)[2 + 8 * 2 + i] = char(0x55);
  project* p = recordsof<project>(mainglobals.current.projectrecord);
  Handle before = p->patterns;
  p->patterns = table;
  // The Box gets the same 8 bytes as the third entry. The first two entries are all zero, so the
  // search must pass them and answer 3, counting from 1.
  for (int i = 0; i < 8; ++i) cardspot(6).fillpattern[size_t(i)] = 0x55;
  EXPECT_EQ(get("the fillPat of graphic 5"), "3");
  // The project gets its own table back before this one is disposed, so the teardown never meets a
  // released handle.
  p->patterns = before;
  DisposeHandle(table);
}

// Needs only tokens, so no project is shown. The case card button 1 proves that a layer word is
// not enough and that graphic must follow it.
TEST(GraphicReference, BeginsWithGraphicOrALayerAndGraphic) {
  for (const auto& [words, expected] : std::initializer_list<std::pair<const char*, short>>{
           {"graphic 1", 1}, {"card graphic 2", 1}, {"bkgnd graphic 1", 1}, {"card button 1", 0}, {"field 1", 0}}) {
    tokenizedscript s(words);
    EXPECT_EQ(isgrcont(s.token(0)), expected) << words;
  }
}

}  // namespace
