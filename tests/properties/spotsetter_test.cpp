// The object setter: clamps, word tables, storing only real changes, control values by style, and
// the editors a change closes.
#include <cstring>

#include "fields/fieldediting.h"
#include "fields/tabwidth.h"
#include "properties/propertygroups.h"
#include "render/spotfields.h"
#include "shell/cardchangeroutes.h"
#include "store/objectcache.h"
#include "tests/properties/objectpropertyfixture.h"
#include "values/namekeys.h"

namespace {

// Card spots: 0 B, 1 F, 2 Oval, 3 Arc, 4 Round, 5 Line, 6 Box, 7 Poly, 8 Words, 9 Check, 10 Slider,
// 11 Radio, 12 List.
class SpotSetter : public ObjectPropertyTest {
 protected:
  // Asks the store whether the current card is marked as changed. If the lookup fails the test is
  // failed there, and the answer is false because the flag keeps its starting 0.
  bool cardchanged() {
    SInt16 changed = 0;
    EXPECT_EQ(testvir(mainglobals.current.project, mainglobals.current.cardstoreid, &changed), noErr);
    return changed != 0;
  }
  // Appends a property straight to the spot's list, past the setter, so a test can prepare control
  // data without that step counting as a set. The length goes into a single byte, so a name must
  // fit in 255 characters. The new name and value handles belong to the list from here on.
  void giveuserprop(spot& s, const std::string& name, const std::string& value) {
    Str255 key{};
    key[0] = UInt8(name.size());
    std::memcpy(key + 1, name.data(), name.size());
    uprop u{0, nullptr, nullptr};
    getkey(key, &u.key);
    PtrToHand(name.data(), &u.name, Size(name.size()));
    PtrToHand(value.data(), &u.value, Size(value.size()));
    // A spot without properties has no list at all, and the append below needs an existing handle
    // to grow.
    if (s.userprops == nullptr) s.userprops = NewHandle(0);
    PtrAndHand(&u, s.userprops, sizeof u);
  }
};

TEST_F(SpotSetter, ShapesAreClampedAndArcsGetTheirNewBounds) {
  // The arc's full bounds are given apart from its rectangle, which starts as the top right
  // quarter (left 50 to 100). Opening the angle to nearly a full circle must therefore move the
  // left edge out to 0.
  setarcrect(cardspot(3), Rect{0, 0, 100, 100});
  cardspot(3).rect = Rect{0, 50, 50, 100};
  EXPECT_EQ(set("set the arcAngle of graphic 2 to 400"), 0);
  // 400 is cut to the largest angle, not wrapped round to 40.
  EXPECT_EQ(arcangle(cardspot(3)), 359);
  EXPECT_EQ(cardspot(3).rect.left, 0);
  // Graphics are counted without the other spots, so graphic 1 is spot 2, the oval, which has no
  // arc angle.
  EXPECT_EQ(set("set the arcAngle of graphic 1 to 40"), 93);
  EXPECT_EQ(set("set the roundHeight of graphic 3 to 0"), 0);
  EXPECT_EQ(set("set the roundWidth of graphic 3 to 0"), 0);
  // The two corner sizes have different lower limits: a height of 0 stays 0, a width of 0 is
  // raised to 1.
  EXPECT_EQ(roundheight(cardspot(4)), 0);
  EXPECT_EQ(roundwidth(cardspot(4)), 1);
  EXPECT_EQ(set("set the roundWidth of graphic 1 to 4"), 94);
}

TEST_F(SpotSetter, PenFillAndShadow) {
  EXPECT_EQ(set("set the fillFore of graphic 1 to 1"), 0);
  // The spot keeps the colour one lower than the script's number: 1 goes in, 0 is held, and
  // reading adds the 1 back.
  EXPECT_EQ(fillfore(cardspot(2)), 0);
  EXPECT_EQ(get("the fillFore of graphic 1"), "1");
  // One property drives both pen dimensions, and each is cut from 5000 to 1000.
  EXPECT_EQ(set("set the lineSize of graphic 1 to 5000"), 0);
  EXPECT_EQ(cardspot(2).penwidth, 1000);
  EXPECT_EQ(cardspot(2).penheight, 1000);
  // An offset is planted first so that "none" has something to clear.
  cardspot(0).shadowoffset = 3;
  EXPECT_EQ(set("set the shadow of button 1 to none"), 0);
  EXPECT_EQ(cardspot(0).shadowoffset, 0);
  EXPECT_EQ(set("set the shadow of graphic 1 to 2"), 95);
  EXPECT_EQ(set("set the selected of graphic 4 to true"), 0);
  // For a graphic, being selected is held as hilite 3 rather than as a plain 1.
  EXPECT_EQ(cardspot(5).hilite, 3);
  EXPECT_EQ(set("set the fillPat of graphic 5 to 70"), 2);  // the project has no pattern table
  EXPECT_EQ(set("set the pattern of button 3 to 1"), 43);
}

TEST_F(SpotSetter, ControlValuesByStyle) {
  EXPECT_EQ(set("set the currentValue of button 2 to 1"), 208);  // a check box: its hilite says
  EXPECT_EQ(set("set the currentValue of button 1 to 1"), 208);
  EXPECT_EQ(set("set the currentValue of button 3 to 99999"), 0);
  // 99999 is beyond a signed 16-bit number and ends at its maximum instead of wrapping.
  EXPECT_EQ(spotcontrolvalue(cardspot(10)), 32767);
  // The empty line between the two returns is not counted, so value 2 picks "second", which then
  // becomes the button's name.
  giveuserprop(cardspot(11), "radioData", "first\r\rsecond\rthird");
  EXPECT_EQ(set("set the currentValue of button 4 to 2"), 0);
  EXPECT_EQ(std::string(*cardspot(11).name, size_t(GetHandleSize(cardspot(11).name))), "second");
  // Kept only to compare addresses after the set; it must not be used as a control, since the set
  // may dispose of it.
  const void* control = cardspot(10).control;
  EXPECT_EQ(set("set the tickMarks of button 3 to 7"), 0);
  EXPECT_EQ(spottickcount(cardspot(10)), 7);
  // The live control is made again with the new marks.
  EXPECT_TRUE(control == nullptr || cardspot(10).control != control);
  EXPECT_EQ(set("set the orientation of button 3 to neutral"), 0);
  EXPECT_EQ(get("the orientation of button 3"), "neutral");
  // A known property with a word it does not accept gets its own error, 209 for orientation and
  // 210 for behavior.
  EXPECT_EQ(set("set the orientation of button 3 to north"), 209);
  EXPECT_EQ(set("set the behavior of button 3 to pushButton"), 210);
}

TEST_F(SpotSetter, OnlyARealChangeIsStored) {
  // The later check compares with this starting state, not with false, so it holds whichever way
  // the fixture leaves the card.
  const bool before = cardchanged();
  const std::string filled = get("the filled of graphic 1");
  // Setting the value just read succeeds but must leave the card's changed mark alone.
  EXPECT_EQ(set("set the filled of graphic 1 to " + filled), 0);
  EXPECT_EQ(cardchanged(), before);
  EXPECT_EQ(set("set the filled of graphic 1 to " + std::string(filled == "true" ? "false" : "true")), 0);
  EXPECT_TRUE(cardchanged());
}

TEST_F(SpotSetter, RefusalsChangeNothing) {
  // A bytewise copy of the whole record. Handles in it are compared as pointers, so this does not
  // look at the contents behind them.
  const spot before = cardspot(2);
  // Three refusals at different stages: a second value after the first (19), text where a number
  // is needed (13), and an object that has no line size (11).
  EXPECT_EQ(set("set the lineSize of graphic 1 to 3 4"), 19);
  EXPECT_EQ(set("set the lineSize of graphic 1 to \"thick\""), 13);
  EXPECT_EQ(set("set the lineSize of card 1 to 3"), 11);
  EXPECT_EQ(std::memcmp(&before, &cardspot(2), sizeof before), 0);
}

TEST_F(SpotSetter, WithoutAnObjectTheGlobalSetterTakesTheStatement) {
  const spot before = cardspot(0);
  EXPECT_NE(set("set the cursor to 4"), kErrGroupUnavailable);
  // Naming an object does not make the cursor its property: the statement succeeds and the
  // button's record stays byte for byte the same.
  EXPECT_EQ(set("set the cursor of button 1 to 4"), 0);
  EXPECT_EQ(std::memcmp(&before, &cardspot(0), sizeof before), 0);
}

// At namespace scope because the hook's lambda captures nothing; the test sets it to 0 before use.
int closes = 0;
TEST_F(SpotSetter, TheOpenFieldClosesEvenWhenNothingChanged) {
  closes = 0;
  const cardchangeroutes saved = cardchangehooks;
  cardchangehooks.putdownfield = [] {
    ++closes;
    return short(0);
  };
  // These three together say that card field 1, which is spot 1, is open in the current window. No
  // real editor is put up.
  mainglobals.openfield = 1;
  mainglobals.openfieldspots = cardspots();
  mainglobals.openfieldwindow = mainglobals.current.window;
  // Writes back the width the field already has, so there is nothing to store, yet the editor must
  // still be closed.
  EXPECT_EQ(set("set the penWidth of card field 1 to " + std::to_string(cardspot(1).penwidth)), 0);
  EXPECT_EQ(closes, 1);
  // A change to another object leaves the open field alone, so the count stays at 1.
  EXPECT_EQ(set("set the penWidth of graphic 1 to 2"), 0);
  EXPECT_EQ(closes, 1);
  mainglobals.openfield = -1;
  mainglobals.openfieldspots = nullptr;
  mainglobals.openfieldwindow = nullptr;
  // The hooks are shared by the whole process, so the saved ones go back for the tests that
  // follow.
  cardchangehooks = saved;
}

TEST_F(SpotSetter, TabSizeReachesTheFieldsTextRecord) {
  ASSERT_EQ(putupfieldutil(mainglobals.current.window, cardspots(), 1), 0);
  TXHandle rec = mainglobals.openfieldrec;
  // Needed before going on, since the checks below read the tab width from this record directly.
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(set("set the tabSize of card field 1 to 300"), 0);
  // 300 is cut to 255 in the live record and in the stored property alike.
  EXPECT_EQ(TXGetTabSize(rec), 255);
  EXPECT_EQ(get("the tabSize of card field 1"), "255");
  mainglobals.tabsize = 48;
  EXPECT_EQ(set("set the tabSize of card field 1 to 0"), 0);
  EXPECT_EQ(TXGetTabSize(rec), 48);  // 0 takes the global default
  EXPECT_EQ(get("the tabSize of card field 1"), "0");
  mainglobals.tabsize = 36;
  mainglobals.pasting = 1;  // a paste holds the record's width
  EXPECT_EQ(set("set the tabSize of card field 1 to 12"), 0);
  // Neither the new 12 nor the changed default of 36 reaches the record while the paste runs.
  EXPECT_EQ(TXGetTabSize(rec), 48);
  mainglobals.pasting = 0;
  putdownfieldutil();
}

TEST_F(SpotSetter, TabSizeOfAFieldWithoutATextRecordChangesNothing) {
  const spot before = backspot(2);
  // The case depends on this: the field has no live text record to receive the width. The set
  // still reports success.
  ASSERT_EQ(before.liverecord, nullptr);
  EXPECT_EQ(set("set the tabSize of bkgnd field 1 to 20"), 0);
  EXPECT_EQ(std::memcmp(&before, &backspot(2), sizeof before), 0);
}

}  // namespace
