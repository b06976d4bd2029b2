// Key dispatch over doubles of the message path, the open field, the editors and the message box.
#include "shell/charcase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "commands/editcommands.h"
#include "fields/fieldediting.h"
#include "fields/fieldscroll.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/windows.h"
#include "script/messagesend.h"
#include "shell/globals.h"
#include "shell/messagebox.h"
#include "shell/textkeys.h"
#include "store/fieldtext.h"
#include "store/objectrecords.h"
#include "tests/textengine/textsupport.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txupdate.h"
#include "textengine/txrecord.h"
#include "textengine/txtypes.h"
#include "tools/graphkey.h"
#include "tools/paintkeys.h"

namespace {
// What the doubles saw, in order: "card: msg", "field: msg", "typed: c", "paint", "graphic",
// "clear", "box: c", "putdown", "update".
std::vector<std::string> seen;
// What putdownfield answers. A test sets it to 5 to see charcase give up the key and return that
// value.
short putdownresult = 0;
std::string text(ConstStr255Param p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }
}  // namespace

short cardsend(ConstStr255Param message, short, WindowRef) {
  seen.push_back("card: " + text(message));
  return 0;
}
short spotsend(short, Handle, short, ConstStr255Param message, WindowRef) {
  seen.push_back("field: " + text(message));
  return 0;
}
short putdownfield() {
  seen.push_back("putdown");
  // Marks the field closed whatever the result, so a key that goes on afterwards finds no open
  // field and reaches the card.
  mainglobals.openfield = -1;
  return putdownresult;
}
short handlenavkeys(short) { return 0; }
void bmapkey(UInt8) { seen.push_back("paint"); }
void graphkey(UInt8) { seen.push_back("graphic"); }
short comclear(hier*, atom*, const char*, Handle) {
  seen.push_back("clear");
  return 0;
}
void runmain(SInt16 action, long parameter, void*) {
  // The parameter is printed as a number, so an 'm' sent with action 4 reads "box 4: 109".
  seen.push_back("box " + std::to_string(action) + ": " + std::to_string(parameter));
}

namespace {

using Seen = std::vector<std::string>;
// A function key's code travels in the high byte of the key, with keyfunction in the low byte.
constexpr SInt16 kKeyCodeF17 = 0x40;

class KeyDispatch : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  // For the three indexes -1 means none; 0 would name a real entry, as openfield(flags) shows by
  // opening field 0.
  void SetUp() override {
    seen.clear();
    putdownresult = 0;
    mainglobals.paintindex = -1;
    mainglobals.selectedgraphic = -1;
    mainglobals.openfield = -1;
    mainglobals.current.tool = toolbrowse;
  }
  void TearDown() override {
    DisposeHandle(fieldlist);
    // The list has just been disposed and the record ends with the fixture, so neither global may
    // keep pointing at them.
    mainglobals.openfieldspots = nullptr;
    mainglobals.openfieldrec = nullptr;
    mainglobals.openfield = -1;
    mainglobals.openfieldlocked = mainglobals.openfieldchanged = 0;
    mainglobals.theevent = {};
    mainglobals.textarrows = mainglobals.allowkeyinfield = mainglobals.painttexton = 0;
    mainglobals.current = {};
  }
  // Opens a text field whose spot flags are given, over the record.
  void openfield(UInt32 flags) {
    // A list of one cleared spot, which makes index 0 the open field.
    fieldlist = NewHandleClear(sizeof(spot));
    recordsof<spot>(fieldlist)->type = styletextfield;
    recordsof<spot>(fieldlist)->flags = flags;
    mainglobals.openfieldspots = fieldlist;
    mainglobals.openfield = 0;
    mainglobals.openfieldrec = record.rec();
  }
  // Writes the selection straight into the record, so the offsets must already lie within its
  // text.
  void select(SInt32 start, SInt32 end) {
    (*record.rec())->selStart = start;
    (*record.rec())->selEnd = end;
  }
  TestRecord record;
  Handle fieldlist = nullptr;
};

TEST_F(KeyDispatch, KeysWithoutAnOpenFieldBecomeCardMessages) {
  // The quote character and code 0 have no plain quoted form and go out as quote and numToChar(0).
  // In the last case the key code 0x24 is 36, the character "$", which is what the message then
  // carries.
  const std::pair<SInt16, const char*> cases[] = {
      {'a', "card: keyStroke \"a\""},
      {'"', "card: keyStroke quote"},
      {0, "card: keyStroke numToChar(0)"},
      {keytab, "card: tabKey"},
      {keyenter, "card: enterKey"},
      {keyreturn, "card: returnKey"},
      {keyup, "card: arrowKey up"},
      {keyleft, "card: arrowKey left"},
      {SInt16((kKeyCodeF17 << 8) | keyfunction), "card: functionKey 17"},
      {SInt16((0x24 << 8) | keyfunction), "card: keyStroke \"$\""},  // not an F key: its key code
  };
  for (const auto& [key, expected] : cases) {
    seen.clear();
    EXPECT_EQ(charcase(key), 0);
    EXPECT_EQ(seen, Seen{expected}) << expected;
  }
}

// With control held, 'a' is sent as its code 97 and not typed, although a field is open. Once a
// paint index and paint text are set, the same key goes to the paint double with control still
// held.
TEST_F(KeyDispatch, ControlKeyComesBeforeEverythingButPainting) {
  openfield(0);
  mainglobals.theevent.modifiers = controlKey;
  charcase('a');
  EXPECT_EQ(seen, Seen{"card: controlKey 97"});
  seen.clear();
  mainglobals.paintindex = 2;
  mainglobals.painttexton = 1;
  charcase('a');
  EXPECT_EQ(seen, Seen{"paint"});
}

TEST_F(KeyDispatch, TypingIntoTheOpenFieldMarksItChanged) {
  openfield(0);
  charcase('x');
  EXPECT_EQ(record.text(), "x");  // typed into the record, no message
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(mainglobals.openfieldchanged, 1);
  EXPECT_EQ(TXFeatureFlag(featureAutoScroll, -1, record.rec()), 0);  // auto-scroll only for the key
  charcase(keyreturn);
  charcase(keyenter);
  EXPECT_EQ(seen, (Seen{"field: returnInField", "field: enterInField"}));
}

// Three steps: in the empty field the selection also spans the whole text, yet the tab is typed;
// with all of "abc" selected it becomes tabKey; with the flag cleared even a bare caret at 1 sends
// tabKey.
TEST_F(KeyDispatch, TabsTypeInFieldsThatAllowThemUnlessTheWholeTextIsSelected) {
  openfield(0x400000);
  charcase(keytab);
  EXPECT_EQ(record.text(), "\t");  // an empty field takes the tab
  EXPECT_TRUE(seen.empty());
  seen.clear();
  record.setText("abc");
  select(0, 3);
  charcase(keytab);
  EXPECT_EQ(seen, Seen{"field: tabKey"});
  seen.clear();
  recordsof<spot>(fieldlist)->flags = 0;
  select(1, 1);
  charcase(keytab);
  EXPECT_EQ(seen, Seen{"field: tabKey"});
}

// Moving the caret from 2 to 1 must leave openfieldchanged at 0, since no text changed. Option
// overrides textarrows, and the arrow goes to the card, not to the field.
TEST_F(KeyDispatch, ArrowsMoveInTheFieldWithTextArrowsAndSendWithOption) {
  openfield(0);
  mainglobals.textarrows = 1;
  record.setText("ab");
  select(2, 2);
  charcase(keyleft);
  SInt32 start = 0, end = 0;
  TXGetSelection(&start, &end, record.rec());
  EXPECT_TRUE(start == 1 && end == 1);  // the caret moved in the field, no message
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(mainglobals.openfieldchanged, 0);
  seen.clear();
  mainglobals.theevent.modifiers = optionKey;
  charcase(keyright);
  EXPECT_EQ(seen, Seen{"card: arrowKey right"});
}

TEST_F(KeyDispatch, LockedTextClosesTheFieldAndTheKeyGoesToTheCard) {
  openfield(0);
  mainglobals.openfieldlocked = 1;
  charcase('q');
  EXPECT_EQ(seen, (Seen{"putdown", "card: keyStroke \"q\""}));
  seen.clear();
  // The first putdown set openfield to -1, so the field is opened again. openfieldlocked still
  // holds 1, and the result 5 now stops the key before any card message.
  openfield(0);
  putdownresult = 5;
  EXPECT_EQ(charcase('q'), 5);
  EXPECT_EQ(seen, Seen{"putdown"});
}

// Walks down the order of receivers by switching one condition at a time; the final check covers
// the last three keys together.
TEST_F(KeyDispatch, KeyInFieldIgnoredKeysAndBackspaceUnderTheTools) {
  openfield(0);
  mainglobals.allowkeyinfield = 1;
  charcase('"');
  EXPECT_EQ(seen, Seen{"field: keyInField quote"});
  seen.clear();
  mainglobals.allowkeyinfield = 0;
  // The ignored keys are a handle of plain characters, here one byte. 'z' must vanish without any
  // message though a field is open.
  PtrToHand("z", &mainglobals.ignoredkeys, 1);
  charcase('z');
  DisposeHandle(mainglobals.ignoredkeys);
  mainglobals.ignoredkeys = nullptr;
  EXPECT_TRUE(seen.empty());
  // With no field open and tool 200 set, backspace clears. Then 'm' goes to the message box under
  // blind typing, and to the graphic once one is selected.
  mainglobals.openfield = -1;
  mainglobals.current.tool = 200;
  charcase(keybackspace);
  mainglobals.blindtyping = 1;
  charcase('m');
  // Reset by hand because TearDown leaves blindtyping alone.
  mainglobals.blindtyping = 0;
  mainglobals.selectedgraphic = 1;
  charcase('m');
  EXPECT_EQ(seen, (Seen{"clear", "box 4: 109", "graphic"}));
}

// The caret at 1 splits "ab", giving "axyb". Read-only must be on again afterwards, or the user
// could type into the record; passing -1 reads a feature without setting it.
TEST_F(KeyDispatch, InsertedTextGoesIntoReadOnlyRecordsAndMarksThemChanged) {
  record.setText("ab");
  select(1, 1);
  TXFeatureFlag(featureReadOnly, 1, record.rec());
  weinsert("xy", 2, record.rec());
  EXPECT_EQ(record.text(), "axyb");
  EXPECT_EQ(TXFeatureFlag(featureReadOnly, -1, record.rec()), 1);
  EXPECT_EQ(TXFeatureFlag(featureIntelligentCutPaste, -1, record.rec()), 1);
  EXPECT_EQ(GetTXRecDirtyFlag(record.rec()), 1);
  weinsert("z", 1, nullptr);  // nothing to insert into
}

// In "abcd" the range 1 to 3 is "bc": "xy" in its place gives "axyd", and an empty text just
// deletes it, giving "ad". The empty range 4 to 4 appends, giving "abcde".
TEST_F(KeyDispatch, AReplacedRangeTakesTheTextAlsoInReadOnlyRecordsAndMarksThemChanged) {
  struct replacement {
    SInt32 start, end;
    const char* text;
    const char* after;
  };
  for (const replacement& r : {replacement{1, 3, "xy", "axyd"}, replacement{1, 3, "", "ad"}, replacement{4, 4, "e", "abcde"}}) {
    record.setText("abcd");
    // Cleared after setText, so the mark checked below can only come from wereplace.
    SetTXRecDirtyFlag(record.rec(), 0);
    TXFeatureFlag(featureReadOnly, 1, record.rec());
    EXPECT_EQ(wereplace(r.start, r.end, r.text, SInt32(std::strlen(r.text)), record.rec()), noErr) << r.after;
    EXPECT_EQ(record.text(), r.after);
    EXPECT_EQ(TXFeatureFlag(featureReadOnly, -1, record.rec()), 1) << r.after;
    EXPECT_EQ(TXFeatureFlag(featureIntelligentCutPaste, -1, record.rec()), 1) << r.after;
    EXPECT_EQ(GetTXRecDirtyFlag(record.rec()), 1) << r.after;
  }
  EXPECT_EQ(wereplace(0, 0, "z", 1, nullptr), noErr);  // nothing to replace in
}

}  // namespace
