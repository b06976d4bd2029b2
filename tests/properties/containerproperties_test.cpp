// Scripts with their trailers, title bars among the window's flags, the number keeping an earlier
// error, text data in the graphic's first style, list scroll limits.
#include <cstring>
#include <string>

#include "platform/gui/lists.h"
#include "script/sendmes.h"
#include "shell/fieldflags.h"
#include "shell/shellutils.h"
#include "store/fieldtext.h"
#include "store/packedtext.h"
#include "tests/properties/objectpropertyfixture.h"
#include "textengine/txroutes.h"

namespace {

// Card spots: 0 B, 1 F, 2 Oval, 3 Arc, 4 Round, 5 Line, 6 Box, 7 Poly, 8 Words, 9 Check, 10 Slider,
// 11 Radio, 12 List.
class ContainerProperties : public ObjectPropertyTest {
 protected:
  void SetUp() override {
    ObjectPropertyTest::SetUp();
    installtexthooks();
    // The text engine has no paragraph-alignment setter yet; older packed text needs one to load.
    texthooks.TXSetAlignment = [](SInt16, TXHandle) -> OSErr { return noErr; };
  }
  void TearDown() override {
    texthooks.TXSetAlignment = nullptr;
    ObjectPropertyTest::TearDown();
  }
  static std::string bytes(Handle h) { return std::string(*h, size_t(GetHandleSize(h))); }
  static Handle handleof(const std::string& text) {
    Handle h = nullptr;
    PtrToHand(text.data(), &h, Size(text.size()));
    return h;
  }
  static std::string trailerof(Handle script) {
    return bytes(script).substr(size_t(GetHandleSize(script) - kScriptTrailerSize));
  }
};

TEST_F(ContainerProperties, NewTextKeepsTheTrailerAndAShortScriptGetsAFreshOne) {
  cardspot(0).script = newscript(0);
  std::memset(*cardspot(0).script, 7, kScriptTrailerSize);
  const std::string kept = trailerof(cardspot(0).script);
  ASSERT_EQ(set("set the script of button \"B\" to \"on mouseUp\""), 0);
  EXPECT_EQ(bytes(cardspot(0).script), "on mouseUp" + kept);
  EXPECT_EQ(get("the script of button \"B\""), "on mouseUp");

  // Under 24 bytes a script is all text: the trailer is a new script's, not cut from the text.
  DisposeHandle(cardspot(0).script);
  cardspot(0).script = handleof("on a");
  ASSERT_EQ(set("set the script of button \"B\" to \"on b\""), 0);
  Handle fresh = newscript(0);
  EXPECT_EQ(bytes(cardspot(0).script), "on b" + bytes(fresh));
  DisposeHandle(fresh);
}

TEST_F(ContainerProperties, EmptyScriptLeavesNoHandleAndProtectedReadsEmpty) {
  ASSERT_EQ(set("set the script of button \"B\" to \"on x\""), 0);
  ASSERT_NE(cardspot(0).script, nullptr);
  ASSERT_EQ(set("set the script of button \"B\" to empty"), 0);
  EXPECT_EQ(cardspot(0).script, nullptr);
  EXPECT_EQ(get("the script of button \"B\""), "");

  // The protection tag, form word 0, the text, the trailer.
  ASSERT_EQ(set("set the script of button \"B\" to \"on secret\""), 0);
  const std::string tag("\0KVP\0\0\0\0", 8);
  Munger(cardspot(0).script, 0, nullptr, 0, tag.data(), Size(tag.size()));
  ASSERT_NE(securescript(cardspot(0).script), 0);
  EXPECT_EQ(get("the script of button \"B\""), "");
  // Setting a protected script replaces it, trailer kept.
  const std::string kept = trailerof(cardspot(0).script);
  ASSERT_EQ(set("set the script of button \"B\" to \"on open\""), 0);
  EXPECT_EQ(bytes(cardspot(0).script), "on open" + kept);
}

TEST_F(ContainerProperties, TitleBarChangesOnlyItsTwoBits) {
  windowobject& w = *recordsof<windowobject>(mainglobals.current.windowrecord);
  const UInt32 others = 0xFFFFFFCFu;
  w.flags = others;
  ASSERT_EQ(set("set the titleBar of this window to left"), 0);
  EXPECT_EQ(get("the titleBar of this window"), "left");
  EXPECT_EQ(recordsof<windowobject>(mainglobals.current.windowrecord)->flags, others | 0x10);
  ASSERT_EQ(set("set the titleBar of this window to none"), 0);
  EXPECT_EQ(recordsof<windowobject>(mainglobals.current.windowrecord)->flags, others | 0x20);
  ASSERT_EQ(set("set the titleBar of this window to inv"), 0);
  EXPECT_EQ(get("the titleBar of this window"), "invisible");
  EXPECT_EQ(set("set the titleBar of this window to bottom"), 2);
  EXPECT_EQ(recordsof<windowobject>(mainglobals.current.windowrecord)->flags, others | 0x30);
}

TEST_F(ContainerProperties, NumberKeepsTheFirstErrorRecordedBefore) {
  mainglobals.errortokenoffset = 42;
  if (mainglobals.errorreftext == nullptr) mainglobals.errorreftext = NewHandle(0);
  SetHandleSize(mainglobals.errorreftext, 0);
  PtrAndHand("card 1", mainglobals.errorreftext, 6);
  EXPECT_EQ(get("the number of button \"B\""), "1");
  EXPECT_EQ(mainglobals.errortokenoffset, 42);
  EXPECT_EQ(bytes(mainglobals.errorreftext), "card 1");
  mainglobals.errortokenoffset = -1;
  EXPECT_EQ(get("the number of graphic \"Poly\""), "6");
  EXPECT_EQ(mainglobals.errortokenoffset, -1);
}

TEST_F(ContainerProperties, TextDataTakesTheStyleTheTextBeganWith) {
  spot& words = cardspot(8);
  words.data = fixturepackedtext("bold then plain", {{0, 0, 1, 12, {0, 0, 0}}, {5, 0, 0, 9, {0, 0, 0}}});
  ASSERT_EQ(set("set the textData of graphic \"Words\" to \"all new text\""), 0);
  EXPECT_EQ(get("the textData of graphic \"Words\""), "all new text");
  // One style for the whole text, kept in the tail: 12-point bold.
  packedlayout layout{};
  ASSERT_TRUE(packedtextlayout(cardspot(8).data, &layout));
  EXPECT_EQ(layout.runs, 0);
  const packedtail tail = readtail(reinterpret_cast<const UInt8*>(*cardspot(8).data) + layout.tailoffset);
  EXPECT_EQ(tail.face & 0xFF, 1);
  EXPECT_EQ(tail.size, 12);
  EXPECT_EQ(set("set the textData of graphic \"Box\" to \"x\""), 187);
}

TEST_F(ContainerProperties, ListScrollAndSelectionAreClampedTo32000Rows) {
  spot& list = cardspot(12);
  list.type = stylelistfield2;
  ASSERT_EQ(set("set the scroll of card field \"List\" to 40000"), 0);
  EXPECT_EQ(getfieldscroll(&list), 32000);
  ASSERT_EQ(set("set the scroll of card field \"List\" to -5"), 0);
  EXPECT_EQ(getfieldscroll(&list), 0);
}

}  // namespace
