// The flags of buttons, fields and graphics: their bits, inverse reading, control values of check
// boxes, per-card hilites of background buttons, and the refusals.
#include "platform/core/bigendian.h"
#include "properties/propertygroups.h"
#include "shell/userproptext.h"
#include "store/altlists.h"
#include "store/backtexts.h"
#include "tests/properties/objectpropertyfixture.h"

namespace {

// Card spots: 0 B, 9 Check (button 2); background spots: 0 Shared, 1 Own, 2 Notes, 3 Own2.
using SpotFlags = ObjectPropertyTest;

TEST_F(SpotFlags, NewObjectsReadTheirDefaultFlags) {
  for (const char* flag : {"visible", "showName", "autoHilite", "autoDim"})
    EXPECT_EQ(get(std::string("the ") + flag + " of button 1"), "true") << flag;
  EXPECT_EQ(get("the lockText of card field 1"), "false");
  EXPECT_EQ(get("the useStyledText of card field 1"), "true");
  // The same flag reads false on a field, so the error comes from the kind of object and not from
  // the name of the property.
  EXPECT_EQ(get("the lockText of card 1"), "error 2");  // no flag of a card
  EXPECT_EQ(get("the visible"), "error 2");  // neither an object nor the menu bar or message box
  EXPECT_EQ(get("the hilite"), "error 5");
}

// The stored bit 0x800000 means that the hilite is not shared, so the property reads as its
// opposite. Shared is written without the bit and gives true, Own is written with it and gives
// false, and setting the property to false turns the bit on.
TEST_F(SpotFlags, SharedHiliteBelongsToBackgroundButtonsAndReadsInverse) {
  EXPECT_EQ(get("the sharedHilite of card button 1"), "error 205");
  EXPECT_EQ(get("the sharedHilite of bkgnd button 1"), "true");
  EXPECT_EQ(get("the sharedHilite of bkgnd button 2"), "false");
  EXPECT_EQ(set("set the sharedHilite of bkgnd button 1 to false"), 0);
  EXPECT_NE(backspot(0).flags & 0x800000, 0u);
  EXPECT_EQ(set("set the sharedHilite of card button 1 to false"), 205);
}

TEST_F(SpotFlags, CheckBoxesTakeTheirValueFromHiliteAndMixedValue) {
  // Set before the hilite, because the value a true hilite gives depends on it: with mixedValue
  // on, the box goes to 2. A false hilite gives 0 even so.
  EXPECT_EQ(set("set the mixedValue of button 2 to true"), 0);
  EXPECT_EQ(set("set the hilite of button 2 to true"), 0);
  EXPECT_EQ(get("the currentValue of button 2"), "2");
  EXPECT_EQ(set("set the hilite of button 2 to false"), 0);
  EXPECT_EQ(get("the currentValue of button 2"), "0");
  EXPECT_EQ(get("the hilite of button 2"), "false");
}

TEST_F(SpotFlags, CardsKeepTheHilitesOfUnsharedBackgroundButtons) {
  EXPECT_EQ(set("set the hilite of bkgnd button 2 to true"), 0);
  Handle alts = recordsof<card>(mainglobals.current.cardrecord)->alts;
  Handle states = getaltdata(alts, altbackbuttonstates);
  ASSERT_NE(states, nullptr);
  // Two records of 16 bytes, one for each background button with the 0x800000 bit, Own and Own2.
  // Shared and the field Notes get none.
  ASSERT_EQ(GetHandleSize(states), 32);
  const UInt8* bytes = reinterpret_cast<const UInt8*>(*states);
  EXPECT_EQ(getbe32(bytes), backspot(1).id);
  EXPECT_EQ(getbe32(bytes + 4), 8u);
  // Numbers are stored high byte first, so they are read with the big-endian helpers whatever the
  // host's order. The hilited button has 0x40 here, 8 bytes into its record.
  EXPECT_EQ(getbe16(bytes + 8), 0x40);
  // Own2 has a record although only Own was set, and its state at offset 16 + 8 is 0.
  EXPECT_EQ(getbe32(bytes + 16), backspot(3).id);
  EXPECT_EQ(getbe16(bytes + 24), 0);
  EXPECT_EQ(getbe32(bytes + 28), 0u);
}

TEST_F(SpotFlags, TextFieldFlagsAndTheRefusals) {
  // Rulers and embedded objects are refused for a button with 210, while cantModify, two lines on,
  // is accepted for it.
  EXPECT_EQ(set("set the showRuler of button 1 to true"), 210);
  EXPECT_EQ(set("set the allowObjects of button 1 to true"), 210);
  EXPECT_EQ(set("set the cantModify of button 1 to true"), 0);
  EXPECT_EQ(get("the cantModify of button 1"), "true");
  EXPECT_EQ(set("set the useStyledText of card field 1 to false"), 0);
  // The statement before returned 0, yet the field still reads true. A zero result alone does not
  // show that a flag changed.
  EXPECT_EQ(get("the useStyledText of card field 1"), "true");
  EXPECT_EQ(set("set the showRuler of card field 1 to true"), 0);
  EXPECT_EQ(get("the showRuler of card field 1"), "true");
  // Any error will do here. What matters is that a value which is neither true nor false leaves
  // the flag as it was.
  EXPECT_NE(set("set the visible of button 1 to maybe"), 0);
  EXPECT_EQ(get("the visible of button 1"), "true");
  EXPECT_EQ(set("set the lockText of card 1 to true"), 43);  // no flag of a card
  EXPECT_EQ(set("set the hilite of button 1 to true 1"), 19);
}

TEST_F(SpotFlags, PopArrowDefinesAndDropsThePopupList) {
  // Button 1 is turned into another type directly in its record, without the setter. The flag
  // added next is the one the fixture gives its check box, slider and radio button.
  cardspot(0).type = 205;
  cardspot(0).flags |= 0x200000;
  std::string items;
  EXPECT_EQ(set("set the popArrow of button 1 to true"), 0);
  EXPECT_TRUE(userproptext(cardspot(0).userprops, "popupData", &items)) << "defined for the menu";
  EXPECT_EQ(set("set the popArrow of button 1 to false"), 0);
  // Turning the arrow off removes the property only because no items were put into it.
  EXPECT_FALSE(userproptext(cardspot(0).userprops, "popupData", &items)) << "dropped while empty";
  EXPECT_EQ(get("the popArrow of button 1"), "false");
}

TEST_F(SpotFlags, ATrueFlagHidesNothingElse) {
  EXPECT_EQ(set("set the visible of button 1 to false"), 0);
  // Visible is the lowest bit. Hiding takes 0x8000007 to 0x8000006 and showing brings it back, so
  // comparing the whole word proves that no neighbouring flag moved.
  EXPECT_EQ(cardspot(0).flags, 0x8000006u);
  EXPECT_EQ(set("set the visible of button 1 to true"), 0);
  EXPECT_EQ(cardspot(0).flags, 0x8000007u);
}

}  // namespace
