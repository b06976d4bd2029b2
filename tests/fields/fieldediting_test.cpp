// Opening and closing fields for editing: real presses through the window's input, the opening
// and closing messages, the card flagged changed, the text packed back into the project.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fields/fieldediting.h"
#include "fields/fieldgeometry.h"
#include "fields/fieldhookinstall.h"
#include "platform/core/memory.h"
#include "platform/gui/events.h"
#include "platform/gui/windowports.h"
#include "render/offscreen.h"
#include "shell/browseinput.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "tests/support/scripttesting.h"
#include "textengine/editing/txedit.h"
#include "values/fred.h"
#include "tests/fields/fielddoubles.h"
#include "tests/fields/fieldtesting.h"
#include "tests/fields/messagedoubles.h"
#include "tests/support/fixturefile.h"
#include "textengine/editing/txselection.h"
#include "textengine/formats/unicodetext.h"
#include "platform/core/textencoding.h"
#include "platform/gui/draw/fontregistry.h"
#include "store/fieldtext.h"
#include "textengine/txrecord.h"
#include "textengine/txroutes.h"

// After the engine's headers: Qt's keyword macros would rename their fields.
#include <QTest>
#include <QThreadPool>
#include <QWindow>

namespace {

using Sent = std::vector<std::string>;

class FieldEditing : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    messages = messagedoubles{};
    fielddouble = fielddoubles{};
    makeoffscreenworld();
    mainglobals.changecount = 0;
    mainglobals.allowdoubleclick = 0;
    mainglobals.contextclick = 0;
    mainglobals.showfocusrects = 1;
    spots_ = spotlist({fieldspot(300, Rect{20, 20, 60, 120}, "hello"), fieldspot(300, Rect{80, 20, 120, 120}, "two")});
    window_ = openwindow(spots_);
  }
  void TearDown() override {
    putdownfieldutil();
    FieldTest::TearDown();
    releaselist(spots_);
    DisposeOffScreen();
  }

  // A press and release at the point, handled as the browse step handles a mouse-down.
  void click(Point p) {
    QTest::mouseClick(nativewindow(), Qt::LeftButton, {}, QPoint(p.h, p.v));
    EventRecord down{};
    ASSERT_TRUE(GetNextEvent(mDownMask, &down));
    runedit(stepclick, pointdatum(p), window_);
  }

  Handle spots_ = nullptr;
  WindowRef window_ = nullptr;
};

TEST_F(FieldEditing, AClickOnAnUnlockedFieldOpensItWithOnlyOpenField) {
  click(Point{30, 30});
  EXPECT_EQ(messages.sent, (Sent{"openField f0"}));
  EXPECT_EQ(mainglobals.openfield, 0);
  ASSERT_NE(mainglobals.openfieldrec, nullptr);
  EXPECT_EQ(mainglobals.openfieldrec, recordsof<spot>(spots_)[0].liverecord);
  ASSERT_EQ(fielddouble.textclicks.size(), 1u);
  EXPECT_EQ(fielddouble.textclicks[0].h, 30);
  EXPECT_EQ(fielddouble.textclicks[0].v, 30);
}

TEST_F(FieldEditing, TheBareCardThenSendsLeaveFieldBeforeItsMouseMessages) {
  click(Point{30, 30});
  messages.sent.clear();
  click(Point{200, 300});
  EXPECT_EQ(messages.sent, (Sent{"leaveField f0", "mouseDown card", "mouseUp card"}));
  EXPECT_EQ(mainglobals.openfield, -1);
  const TXHandle rec = static_cast<TXHandle>(recordsof<spot>(spots_)[0].liverecord);
  SInt32 start = 0, end = 0;
  TXGetSelection(&start, &end, rec);
  EXPECT_EQ(start, 5);
  EXPECT_EQ(end, 5);
}

TEST_F(FieldEditing, ATypedKeySendsCloseField) {
  click(Point{30, 30});
  runedit(stepkey, 'x', window_);
  messages.sent.clear();
  click(Point{200, 300});
  ASSERT_FALSE(messages.sent.empty());
  EXPECT_EQ(messages.sent[0], "closeField f0");
}

TEST_F(FieldEditing, OpeningWhileOpenAndClosingWhileClosedDoNothing) {
  EXPECT_EQ(putdownfield(), 0);
  EXPECT_TRUE(messages.sent.empty());
  ASSERT_EQ(putupfield(window_, spots_, 0), 0);
  messages.sent.clear();
  EXPECT_EQ(putupfield(window_, spots_, 1), 0);
  EXPECT_TRUE(messages.sent.empty());
  EXPECT_EQ(mainglobals.openfield, 0);
}

TEST_F(FieldEditing, ACloseFieldHandlerThatOpensAnotherLeavesNoneOpen) {
  ASSERT_EQ(putupfield(window_, spots_, 0), 0);
  mainglobals.openfieldchanged = 1;
  messages.handlers["closeField"] = [&] { return putupfield(window_, spots_, 1); };
  putdownfield();
  EXPECT_EQ(messages.sent, (Sent{"openField f0", "closeField f0", "openField f1"}));
  EXPECT_EQ(mainglobals.openfield, -1);
}

TEST_F(FieldEditing, AnOpenFieldHandlerThatClosesItGetsItBackQuietly) {
  messages.handlers["openField"] = [] {
    putdownfieldutil();
    return short(0);
  };
  EXPECT_EQ(putupfield(window_, spots_, 1), 0);
  EXPECT_EQ(messages.sent, (Sent{"openField f1"}));
  EXPECT_EQ(mainglobals.openfield, 1);
}

TEST_F(FieldEditing, ALockedFieldOpensLockedAndSetfieldelOnlyMarksTheRecord) {
  recordsof<spot>(spots_)[1].flags |= spotflaglocktext;
  ASSERT_EQ(putupfield(window_, spots_, 1), 0);
  EXPECT_EQ(mainglobals.openfieldlocked, 1);
  setfieldel(mainglobals.openfieldrec, 1);
  EXPECT_EQ(mainglobals.openfieldchanged, 0);
  EXPECT_EQ(GetTXRecDirtyFlag(mainglobals.openfieldrec), 1);
}

TEST_F(FieldEditing, DescriptorsNameTheOpenFieldAndItsRecord) {
  ASSERT_EQ(putupfield(window_, spots_, 1), 0);
  objread d{};
  d.kind = refspot;
  d.location = mainglobals.current;
  d.spotlist = spots_;
  d.spotindex = 1;
  EXPECT_EQ(readisfield(&d), 1);
  EXPECT_EQ(readhaswerec(&d), 1);
  EXPECT_EQ(getreadwerec(&d), mainglobals.openfieldrec);
  d.spotindex = 0;
  EXPECT_EQ(readisfield(&d), 0);
  EXPECT_EQ(readhaswerec(&d), 0);
  EXPECT_EQ(getreadwerec(&d), nullptr);
  EXPECT_EQ(readisgraph(&d), 0);
}

// A field reference's text is the open field's present text, not what was stored.
TEST_F(FieldEditing, TheTextOfTheOpenFieldIsItsRecordsText) {
  ASSERT_EQ(putupfield(window_, spots_, 1), 0);
  TXSetSelection(0, TXGetTextLength(mainglobals.openfieldrec), mainglobals.openfieldrec);
  ASSERT_EQ(TXInsert("typed", 5, nullptr, nullptr, mainglobals.openfieldrec), noErr);
  // The window's entry names a project, as a reference without "of" needs one.
  file* project = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
  wind entry = mainglobals.current;
  entry.project = project;
  ASSERT_NE(putwind(window_, &entry), 0);
  mainglobals.current.project = project;
  tokenizedscript phrase("card field 2");
  fred value{};
  long used = 0;
  EXPECT_EQ(sourceobject(nullptr, phrase.token(0), phrase.chars(), nullptr, &used, &value), 0);
  EXPECT_EQ(valuetext(value), "typed");
  disposfred(&value);
  entry.project = nullptr;
  putwind(window_, &entry);
  mainglobals.current.project = nullptr;
  DisposePtr(reinterpret_cast<Ptr>(project));
}

TEST_F(FieldEditing, PuttingDownModesWithNoneOpenDoesNothing) { EXPECT_EQ(putdownmodes(), 0); }

}  // namespace

namespace {

// Over a real project: the card of a typed-into field is flagged changed, its text kept in the
// field's record until the card's objects are put down.
class FieldEditingInAProject : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    messages = messagedoubles{};
    makeoffscreenworld();
    fixtureproject p;
    fixturewindow& w = addwindow(p, "Main");
    addcard(w, addbackground(w, "Plain", {textfield("Shared", "")}), "One", {textfield("Notes", "hello")});
    project_ = std::make_unique<FixtureFile>(p);
    ASSERT_NE(project_->project(), nullptr);
    cardid_ = project_->ids().cards[0][0];
    backid_ = project_->ids().backgrounds[0][0];
    ASSERT_EQ(getvir(project_->project(), cardid_, &card_), noErr);
    ASSERT_EQ(getvir(project_->project(), backid_, &back_), noErr);
    mainglobals.current.project = project_->project();
    mainglobals.current.cardstoreid = cardid_;
    mainglobals.current.backspots = recordsof<back>(back_)->spots;
    window_ = openwindow(recordsof<card>(card_)->spots);
  }
  void TearDown() override {
    putdownfieldutil();
    if (card_) putdownwerecs(recordsof<card>(card_)->spots, 1);
    if (back_) putdownwerecs(recordsof<back>(back_)->spots, 1);
    FieldTest::TearDown();
    if (card_) putvir(project_->project(), cardid_);
    if (back_) putvir(project_->project(), backid_);
    project_.reset();
    DisposeOffScreen();
  }
  SInt16 changed() {
    SInt16 flag = 0;
    EXPECT_EQ(testvir(project_->project(), cardid_, &flag), noErr);
    return flag;
  }
  // Puts the card's objects down as at a card change (the record packed through the text engine),
  // closes the window before the project (its entry holds the card's spots), reopens the project
  // and opens the card's first field's record again, for the caller to dispose.
  TXHandle reopenedfieldrecord() {
    putdownwerecs(recordsof<card>(card_)->spots, 1);
    FieldTest::TearDown();
    EXPECT_EQ(putvir(project_->project(), cardid_), noErr);
    EXPECT_EQ(putvir(project_->project(), backid_), noErr);
    card_ = back_ = nullptr;
    project_->reopen();
    if (project_->project() == nullptr || getvir(project_->project(), cardid_, &card_) != noErr) return nullptr;
    spot& s = recordsof<spot>(recordsof<card>(card_)->spots)[0];
    LongRect dest{}, view{};
    ldestview(&s, &dest, &view);
    return createwerec(&s, &dest, &view);
  }
  void typeinto(Handle spots) {
    ASSERT_EQ(putupfield(window_, spots, 0), 0);
    runedit(stepkey, 'x', window_);
    messages.sent.clear();
    putdownfield();
  }

  std::unique_ptr<FixtureFile> project_;
  SInt32 cardid_ = 0, backid_ = 0;
  Handle card_ = nullptr, back_ = nullptr;
  WindowRef window_ = nullptr;
};

TEST_F(FieldEditingInAProject, ACardFieldTypedIntoFlagsTheCardAndKeepsItsText) {
  EXPECT_EQ(changed(), 0);
  typeinto(recordsof<card>(card_)->spots);
  EXPECT_EQ(messages.sent, (Sent{"closeField f0"}));
  EXPECT_EQ(changed(), 1);
  const auto rec = static_cast<TXHandle>(recordsof<spot>(recordsof<card>(card_)->spots)[0].liverecord);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(std::string(*TXGetText(rec), size_t(TXGetTextLength(rec))), "hellox");
  EXPECT_EQ(GetTXRecDirtyFlag(rec), 1) << "packed only when the card's objects are put down";
}

TEST_F(FieldEditingInAProject, TypedTextIsSavedAndReadBackAfterReopening) {
  typeinto(recordsof<card>(card_)->spots);
  const TXHandle rec = reopenedfieldrecord();
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(std::string(*TXGetText(rec), size_t(TXGetTextLength(rec))), "hellox");
  TXDispose(rec);
}

// Japanese text keeps its script through the store: its font's name alone would map back to a
// Roman family, and the bytes would read as Mac Roman.
TEST_F(FieldEditingInAProject, TextOfAScriptKeepsAFamilyOfThatScriptAfterReopening) {
  ASSERT_EQ(putupfield(window_, recordsof<card>(card_)->spots, 0), 0);
  const TXHandle open = mainglobals.openfieldrec;
  ASSERT_NE(open, nullptr);
  TXSetSelection(0, TXGetTextLength(open), open);
  const std::string utf16("\x30\x42\x30\x44\x30\x46", 6);  // あいう
  ASSERT_EQ(TXPut(-1, -1, utf16.data(), SInt32(utf16.size()), kTXEncodingUnicode, 0, 0, nullptr, nullptr, open), noErr);
  SetTXRecDirtyFlag(open, 1);
  putdownfield();
  ASSERT_EQ(changevir(project_->project(), cardid_), noErr);  // as a typed key flags the card
  const TXHandle rec = reopenedfieldrecord();
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(std::string(*TXGetText(rec), size_t(TXGetTextLength(rec))), "\x82\xA0\x82\xA2\x82\xA4");
  TXRunInfo run{};
  TXGetRunInfo(0, &run, rec);
  EXPECT_EQ(ScriptOfFontFamily(run.runStyle.tsFont), smJapanese);
  Handle unicode = NewHandle(0);
  ASSERT_EQ(TXGetTextRangeAsUnicode(0, TXGetTextLength(rec), unicode, nullptr, nullptr, 0, kUnicode16BitFormat, 0, rec),
            noErr);
  EXPECT_EQ(std::string(*unicode, size_t(GetHandleSize(unicode))), utf16);
  DisposeHandle(unicode);
  TXDispose(rec);
}

using FieldEditingInAProjectDeathTest = FieldEditingInAProject;

// A store error that ends the program keeps what was typed into the field still open, as closing
// the window would.
TEST_F(FieldEditingInAProjectDeathTest, AFatalErrorKeepsTheTextOfTheOpenField) {
  // The child must write into this test's project: forked, not re-run.
  GTEST_FLAG_SET(death_test_style, "fast");
  ASSERT_EQ(putupfield(window_, recordsof<card>(card_)->spots, 0), 0);
  runedit(stepkey, 'x', window_);
  ASSERT_EQ(changed(), 0) << "only the ending process may save the card";
  // The fork takes no thread along, but the ending application waits for the toolkit's pool
  // threads: none may be left from an earlier test (a repeated run has them).
  QThreadPool::globalInstance()->waitForDone();
  EXPECT_EXIT(
      {
        installfieldhooks();  // as start-up fills the routes to the fields
        checkerr(101);
      },
      testing::ExitedWithCode(EXIT_FAILURE), "");
  putdownfieldutil();
  const TXHandle rec = reopenedfieldrecord();
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(std::string(*TXGetText(rec), size_t(TXGetTextLength(rec))), "hellox");
  TXDispose(rec);
}

TEST_F(FieldEditingInAProject, TextThatCannotBePackedStaysChanged) {
  typeinto(recordsof<card>(card_)->spots);
  const txroutes saved = texthooks;
  texthooks.TXCopyRange = [](SInt32, SInt32, Handle, Handle, Handle, TXHandle) -> OSErr { return memFullErr; };
  spot& s = recordsof<spot>(recordsof<card>(card_)->spots)[0];
  EXPECT_EQ(putdownspotwerec(&s, 0), 0);
  texthooks = saved;
  ASSERT_NE(s.liverecord, nullptr);
  EXPECT_EQ(GetTXRecDirtyFlag(static_cast<TXHandle>(s.liverecord)), 1);
}

TEST_F(FieldEditingInAProject, ABackgroundFieldFlagsTheCardToo) {
  typeinto(recordsof<back>(back_)->spots);
  EXPECT_EQ(messages.sent, (Sent{"closeField f0"}));
  EXPECT_EQ(changed(), 1);
}

TEST_F(FieldEditingInAProject, NoRecordForTheFieldLeavesItClosedWithNoMessage) {
  SimulateMemoryShortage(0);
  const short result = putupfield(window_, recordsof<card>(card_)->spots, 0);
  SimulateMemoryShortage(-1);
  EXPECT_EQ(result, 37);
  EXPECT_EQ(mainglobals.openfield, -1);
  EXPECT_EQ(mainglobals.openfieldrec, nullptr);
  EXPECT_TRUE(messages.sent.empty());
}

}  // namespace
