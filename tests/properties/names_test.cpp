// What renaming objects and changing their ids updates besides the object: button widths, the
// window's id counter, the card index, and the externals' objects-changed event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "externals/xrtneventroutes.h"
#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/draw/gworld.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "properties/propertyset.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "store/cardindex.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "tests/store/referencefixture.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/guiapplication.h"
#include "tests/support/scripttesting.h"
#include "values/variables.h"

namespace {

// The spot flag under which a button's right edge moves when its name changes. The first test sets
// it on one button and leaves it off the popup, so both outcomes are covered.
constexpr UInt32 kAutoWidth = 0x400;
// The codes given to the event hook, in order of arrival. It stands at namespace scope because the
// hook's lambda captures nothing, and SetUp clears it so that no test sees another's events.
std::vector<SInt16> events;

// Tests change objects through set and look at them through with, which reads the object from its
// phrase anew each time. What they check is therefore the stored record after the change, not a
// descriptor held across it.
class Names : public ReferenceFixture {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    ReferenceFixture::SetUp();
    // Made only when there is none and not released in TearDown, so later tests in the run find it
    // and use it again.
    if (mainglobals.resulttext == nullptr) mainglobals.resulttext = NewHandle(0);
    events.clear();
    xrtneventhooks.deliver = [](const void*, SInt16 code, void*) -> SInt16 {
      events.push_back(code);
      return 0;
    };
    Rect bounds{0, 0, 50, 50};
    ASSERT_EQ(NewGWorld(&port_, 32, &bounds, nullptr, nullptr, 0), 0);
    // The old port and device are saved before the switch, since TearDown has to put them back.
    // The tests need a port of their own because StringWidth measures with the current port's
    // font.
    GetGWorld(&savedport_, &saveddevice_);
    SetGWorld(port_, nullptr);
  }
  void TearDown() override {
    // The saved port comes back before the disposal, or the current port would be one that no
    // longer exists.
    SetGWorld(savedport_, saveddevice_);
    DisposeGWorld(port_);
    xrtneventhooks = {};
    mainglobals.current = wind{};
    ReferenceFixture::TearDown();
  }
  // Writes a second project beside the fixture.
  void writeproject(const char* name, const fixtureproject& p) {
    Str255 pname;
    SetPascal(pname, name);
    ASSERT_EQ(writefixtureproject(p, mainglobals.defaultvolume, mainglobals.defaultfolder, pname, nullptr), noErr);
  }
  short set(const std::string& statement) {
    // The word set is added here, so callers begin with the property. Each call also gets an empty
    // variable list, so no variable carries over between statements.
    tokenizedscript s("set " + statement);
    Handle vars = NewHandle(0);
    const short err = comset(nullptr, s.token(0), s.chars(), vars);
    dumpvars(vars);
    return err;
  }
  // Reads what the descriptor of the phrase shows, then releases it.
  template <class F>
  void with(const std::string& phrase, F look) {
    objread d{};
    ASSERT_EQ(read(phrase, &d), 0) << phrase;
    // A failed ASSERT inside look returns from look alone, so writeobj still runs. When read
    // itself fails, both are skipped.
    look(d);
    writeobj(&d);
  }
  GWorldPtr port_ = nullptr;
  CGrafPtr savedport_ = nullptr;
  GDHandle saveddevice_ = nullptr;
};

// Measures in the spot's own font, size and style. It changes those settings in the current port
// and leaves them changed.
SInt16 widthin(const spot& s, const char* text) {
  TextFont(s.textfont);
  TextSize(s.textsize);
  TextFace(Style(textstyle(s)));
  Str255 p;
  SetPascal(p, text);
  return StringWidth(p);
}

TEST_F(Names, AnAutoWidthButtonFollowsItsNameAndAPopupWithoutItKeepsItsRectangle) {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  fixturespot ok = button("OK");
  ok.flags |= kAutoWidth;
  fixturespot popup = button("Choice");
  popup.style = 206;
  addcard(w, addbackground(w, "Plain"), "One", {ok, popup});
  writeproject("widths.kv45", p);
  const std::string of = " of card 1 of project \"widths.kv45\"";
  SInt16 grown = 0;
  Rect before{};
  with("button 1" + of, [&](const objread& d) {
    const spot& s = recordsof<spot>(d.spotlist)[d.spotindex];
    before = s.rect;
    // Taking the difference of the two names cancels whatever margin the button adds. If OK were
    // 16 wide and Cancel 40, the right edge would have to move by 24 while the left stays.
    grown = SInt16(widthin(s, "Cancel") - widthin(s, "OK"));
  });
  // With no growth, the check on the right edge would pass even if the rectangle had not been
  // touched.
  ASSERT_GT(grown, 0);
  ASSERT_EQ(set("the name of button 1" + of + " to \"Cancel\""), 0);
  ASSERT_EQ(set("the name of button 2" + of + " to \"A much longer choice\""), 0);
  with("button 1" + of, [&](const objread& d) {
    EXPECT_EQ(recordsof<spot>(d.spotlist)[d.spotindex].rect.right, before.right + grown);
    EXPECT_EQ(recordsof<spot>(d.spotlist)[d.spotindex].rect.left, before.left);
  });
  with("button 2" + of, [&](const objread& d) {
    EXPECT_EQ(recordsof<spot>(d.spotlist)[d.spotindex].rect.right, popup.rect.right);
  });
}

TEST_F(Names, NewIdsRaiseTheCounterAndReachEveryCardOfTheBackground) {
  UInt32 counter = 0;
  with("window 1" + kOfFixture, [&](const objread& d) { counter = recordsof<windowobject>(d.location.windowrecord)->nextid; });
  ASSERT_EQ(set("the id of card 4" + kOfFixture + " to 101"), 0);  // below the counter
  with("window 1" + kOfFixture, [&](const objread& d) {
    EXPECT_EQ(recordsof<windowobject>(d.location.windowrecord)->nextid, counter);
  });
  ASSERT_EQ(set("the id of bkgnd 2" + kOfFixture + " to 7000"), 0);
  with("window 1" + kOfFixture, [&](const objread& d) {
    // The counter goes to one past a new id that is above it, here 7000 + 1.
    EXPECT_EQ(recordsof<windowobject>(d.location.windowrecord)->nextid, 7001u);
    std::vector<UInt32> backids;
    // Cards 3 and 4 are the ones on background 2. Their index entries hold a copy of the
    // background's id, so both must change while the other three keep 100.
    for (SInt32 n = 1; n <= 5; ++n) {
      cardentry entry{};
      ASSERT_EQ(getword(d.location.project, d.location.windowrecord, n, &entry), 0);
      backids.push_back(entry.backid);
    }
    EXPECT_EQ(backids, (std::vector<UInt32>{100, 100, 7000, 7000, 100}));
  });
  // A button's id raises the same window counter as a background's, from 7001 to 9001.
  ASSERT_EQ(set("the id of button 1 of card 1" + kOfFixture + " to 9000"), 0);
  with("window 1" + kOfFixture, [&](const objread& d) {
    EXPECT_EQ(recordsof<windowobject>(d.location.windowrecord)->nextid, 9001u);
  });
  EXPECT_TRUE(events.empty());  // not the current window's project
}

TEST_F(Names, ChangesInTheCurrentProjectTellTheExternals) {
  Str255 name;
  SetPascal(name, "fixture.kv45");
  file* f = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
  ASSERT_EQ(openvir(mainglobals.defaultvolume, mainglobals.defaultfolder, name, f), noErr);
  openfiles_ = mainglobals.openfiles;
  // Events are delivered for the current project only, so the fixture's file is made current by
  // hand, without showing a window.
  mainglobals.current.project = f;
  EXPECT_EQ(set("the name of button 1 of card 1" + kOfFixture + " to \"Went\""), 0);
  EXPECT_EQ(set("the id of button 1 of card 1" + kOfFixture + " to 3"), 0);  // in use: told all the same
  EXPECT_EQ(set("the name of card 1" + kOfFixture + " to \"Start\""), 0);  // cards are not objects
  // The button's new name and its new id give one event each, and the card's new name adds none.
  EXPECT_EQ(events, (std::vector<SInt16>{2034, 2034}));
  // The current window lets go of the file before closevir, so nothing global still points to it
  // once it is closed.
  mainglobals.current = wind{};
  EXPECT_EQ(closevir(f), noErr);
  openfiles_ = mainglobals.openfiles;
}

}  // namespace
