// Object references read from phrases against the reference fixture, with no window open.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/core/bigendian.h"
#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "script/atom.h"
#include "script/hier.h"
#include "script/tokenizer.h"
#include "shell/globals.h"
#include "store/cardrefs.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/refparse.h"
#include "tests/store/objectbuilders.h"
#include "tests/store/referencefixture.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/scripttesting.h"
#include "tests/support/tempdir.h"
#include "values/fred.h"
#include "values/fredtext.h"

namespace {

const std::string& kOf = kOfFixture;

class ObjectReferences : public ReferenceFixture {
 protected:
  // The field's text, or "error N".
  std::string fieldtext(const std::string& phrase) {
    tokenizedscript script(phrase);
    long used = 0;
    fred value{};
    const short err = sourceobject(nullptr, script.token(0), script.chars(), nullptr, &used, &value);
    if (err != 0) return "error " + std::to_string(err);
    std::string result(fredtextview(&value));
    disposfred(&value);
    return result;
  }
};

TEST_F(ObjectReferences, FieldTextsOfCardsOfAProjectNotOpen) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"field 1 of card 1", "notes one"},  // a background field keeps each card's text
      {"field 1 of card 2", "notes two"},
      {"card field 1 of card 3", "three text"},
      {"card field 1 of last card", "five text"},
      {"card field 1 of middle card", "three text"},  // 5 cards: 5 / 2 + 1
      {"card field 1 of card \"2\"", "own two"},      // a name that reads as a number
      {"card field \"LAST\" of card \"index\"", "last text"},
      {"the last card field of card 1", "last text"},
      {"card field 2 of first card", "last text"},
      {"field 1 of card 2 of bkgnd 2", "title four"},  // backgrounds by first use along the cards
      {"field \"Title\" of card 1 of bkgnd \"Plain\" of window \"Main\"", "title three"},
      {"field 1 of last card of bkgnd 1 of window 1", "notes five"},
      {"card field 1 of card 1 of window \"Spare\"", "error 11"},
      {"card button 1 of card 1", "error 10"},
      {"card 1", "error 11"},
  };
  for (const auto& [phrase, text] : cases) EXPECT_EQ(fieldtext(phrase + kOf), text) << phrase;
}

TEST_F(ObjectReferences, ErrorsOfEveryPart) {
  const std::vector<std::pair<std::string, short>> cases = {
      {"card 9" + kOf, 51},
      {"card 99" + kOf, 51},
      {"card \"Nowhere\"" + kOf, 51},
      {"card 3 of bkgnd 2" + kOf, 51},
      {"card 1 of bkgnd 3" + kOf, 60},
      {"bkgnd \"None\"" + kOf, 60},
      {"card 1 of window 7" + kOf, 61},
      {"window \"Gone\"" + kOf, 61},
      {"card 1 of project \"missing.kv45\"", 62},
      {"menu 5" + kOf, 63},
      {"item 1 of menu 3" + kOf, 64},
      {"item 3 of menu \"File\"" + kOf, 64},
      {"item \"Paste\" of menu 2" + kOf, 64},
      {"card field 9 of card 1" + kOf, 11},
      {"card part 0 of card 1" + kOf, 11},
      {"card button 5 of card 1" + kOf, 11},
      {"the card" + kOf, 2},
      {"this button", 2},
      {"card 1 of this thing", 2},
      {"card button 1", 51},  // no window open: no current card
      {"this card" + kOf, 51},
  };
  for (const auto& [phrase, error] : cases) {
    objread d{};
    EXPECT_EQ(read(phrase, &d), error) << phrase;
    EXPECT_EQ(d.kind, refnone) << phrase;
  }
}

// A damaged store of a project opened for a reference is error 57, the project is closed again
// and the program goes on.
TEST_F(ObjectReferences, AStoreErrorOfAProjectOpenedForAReferenceIs57) {
  Str255 name;
  SetPascal(name, "damaged.kv45");
  fixtureids ids;
  ASSERT_EQ(writefixtureproject(referencefixture(), mainglobals.defaultvolume, mainglobals.defaultfolder, name, &ids),
            noErr);
  const std::string path = dir_.path() + "/damaged.kv45";
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), {});
  // Card 5's index entry {card store id, background store id, ...} names a store id past the last.
  std::string entry;
  appendbe32(&entry, UInt32(ids.cards[0][4]));
  appendbe32(&entry, UInt32(ids.backgrounds[0][0]));
  const size_t at = bytes.find(entry);
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(bytes.find(entry, at + 1), std::string::npos);
  file.seekp(std::streamoff(at));
  file.write("\x00\xff\xff\x00", 4);
  file.close();
  objread d{};
  EXPECT_EQ(read("card 5 of project \"damaged.kv45\"", &d), 57);
  EXPECT_EQ(d.kind, refnone);
  EXPECT_EQ(mainglobals.openfiles, openfiles_) << "closed again";
  EXPECT_EQ(fieldtext("card field 1 of card 1 of project \"damaged.kv45\""), "rich \x01\x01 text \x01");
  EXPECT_EQ(fieldtext("card field 1 of card 5 of project \"damaged.kv45\""), "error 57");
}

// With colour drawing on a card read from a closed window carries its own colour tables, which
// its release disposes.
TEST_F(ObjectReferences, ColourTablesOfALocationGoWithIt) {
  const SInt16 saved = mainglobals.colourdrawing;
  mainglobals.colourdrawing = 1;
  objread warm{};
  ASSERT_EQ(read("card 2" + kOf, &warm), 0);  // what the first reading loads once
  writeobj(&warm);
  const long handles = LiveHandleCount();
  objread d{};
  ASSERT_EQ(read("card field 1 of card 2" + kOf, &d), 0);
  EXPECT_NE(d.location.cardclut, nullptr);
  EXPECT_NE(d.location.backclut, nullptr);
  writeobj(&d);
  EXPECT_EQ(LiveHandleCount(), handles);
  mainglobals.colourdrawing = 0;
  ASSERT_EQ(read("card 2" + kOf, &d), 0);
  EXPECT_EQ(d.location.cardclut, nullptr);
  writeobj(&d);
  mainglobals.colourdrawing = saved;
}

TEST_F(ObjectReferences, ReadingsNameTheirObjectAndConsumeThePhrase) {
  struct expected {
    std::string phrase;
    SInt16 kind;
    SInt32 card;      // location card number, or the menu number for menus and items
    SInt16 index;     // spot index or item index
  };
  const std::vector<expected> cases = {
      {"card \"Index\"" + kOf, refcard, 1, 0},
      {"card \"INDEX\"" + kOf, refcard, 1, 0},
      {"card part 5 of card 1" + kOf, refspot, 1, 4},
      {"last card button of card 1" + kOf, refspot, 1, 2},
      {"middle card field of card 1" + kOf, refspot, 1, 4},
      {"card 2 of bkgnd 2" + kOf, refcard, 4, 0},
      {"bkgnd 2" + kOf, refbackground, 3, 0},
      {"window 2" + kOf, refwindow, 1, 0},
      {"project \"fixture.kv45\"", refproject, 1, 0},
      {"menu 2" + kOf, refmenu, 2, 0},
      {"item \"close\" of menu \"File\"" + kOf, refitem, 1, 1},
      {"last item of menu 1" + kOf, refitem, 1, 1},
  };
  for (const auto& c : cases) {
    objread d{};
    long count = 0;
    ASSERT_EQ(read(c.phrase, &d, &count), 0) << c.phrase;
    EXPECT_EQ(d.kind, c.kind) << c.phrase;
    const bool menu = c.kind == refmenu || c.kind == refitem;
    EXPECT_EQ(menu ? d.menu.menunumber : d.location.cardnumber, c.card) << c.phrase;
    EXPECT_EQ(c.kind == refitem ? d.index : c.kind == refspot ? d.spotindex : 0, c.index) << c.phrase;
    tokenizedscript script(c.phrase);
    EXPECT_EQ(script.token(int(count))->token, 0) << c.phrase << ": the whole phrase is read";
    writeobj(&d);
  }
}

TEST_F(ObjectReferences, CardIdsAndAnOpenProjectIsReusedAndLeftOpen) {
  // The project already open is the one read (one record per file), and it stays open with
  // nothing in use once the reading is released.
  Str255 name;
  SetPascal(name, "fixture.kv45");
  file* f = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
  ASSERT_EQ(openvir(mainglobals.defaultvolume, mainglobals.defaultfolder, name, f), noErr);
  objread d{};
  ASSERT_EQ(read("card 3" + kOf, &d), 0);
  EXPECT_EQ(d.location.project, f);
  const UInt32 id = d.location.cardid;
  writeobj(&d);
  ASSERT_EQ(read("card id " + std::to_string(id) + kOf, &d), 0);
  EXPECT_EQ(d.location.cardnumber, 3);
  writeobj(&d);
  for (SInt32 i = 0; i < f->cachecount; ++i) EXPECT_EQ(virentries(f)[i].usecount, 0);
  EXPECT_EQ(mainglobals.openfiles, f);
  EXPECT_EQ(closevir(f), noErr);
}

TEST_F(ObjectReferences, AProjectClaimedWhileAReferenceHoldsItStaysOpenAfterTheRelease) {
  // A window opened on a project a reference had opened takes it over: releasing the reference
  // must not close it under the window.
  file* const before = mainglobals.openfiles;
  objread d{};
  ASSERT_EQ(read("card 3" + kOf, &d), 0);
  file* const f = d.location.project;
  ASSERT_NE(f, before);
  claimvir(f);
  writeobj(&d);
  EXPECT_EQ(mainglobals.openfiles, f);
  EXPECT_EQ(closevir(f), noErr);
  EXPECT_EQ(mainglobals.openfiles, before);
}

// Commands' references: "me", the recent card, the message box and references held in values.
TEST_F(ObjectReferences, ScannedReferences) {
  hier me{};
  me.reftext = texthandle("card 2" + kOf);
  const std::vector<std::pair<std::string, short>> cases = {
      {"me", 0},
      {"(\"card \" & 4 & \" of project \" & quote & \"fixture.kv45\" & quote)", 0},
      {"card 4" + kOf, 0},
      {"recent card", 51},
      {"message box", 59},
      {"the message", 59},
  };
  for (const auto& [phrase, error] : cases) {
    tokenizedscript script(phrase);
    objread d{};
    long used = 0;
    EXPECT_EQ(scanobj(&me, script.token(0), script.chars(), nullptr, &used, &d), error) << phrase;
    if (error != 0) continue;
    EXPECT_EQ(d.location.cardnumber, phrase == "me" ? 2 : 4) << phrase;
    EXPECT_EQ(script.token(int(used))->token, 0) << phrase;
    writeobj(&d);
  }
  DisposeHandle(me.reftext);
}

TEST_F(ObjectReferences, ExistenceTestsHoldNothing) {
  EXPECT_EQ(read("card \"Index\"" + kOf, nullptr), 0);
  EXPECT_EQ(read("window \"Spare\"" + kOf, nullptr), 0);
  EXPECT_EQ(read("card 99" + kOf, nullptr), 51);
}

// Random phrases over the fixture's words, numbers and names: every reading is released or
// fails, and no project stays open (checked in TearDown).
TEST_F(ObjectReferences, RandomPhrasesLeaveNothingOpen) {
  const std::vector<std::string> words = {"card", "bkgnd", "window", "field", "button", "part", "menu", "item",
                                          "of", "the", "last", "middle", "any", "first", "next", "prev", "this",
                                          "id", "1", "2", "3", "9", "\"Index\"", "\"Main\"", "\"Plain\"",
                                          "\"File\"", "project \"fixture.kv45\"", "card field", "\"x\""};
  std::mt19937 random(1809);
  for (int round = 0; round < 400; ++round) {
    std::string phrase;
    const int n = 1 + int(random() % 7);
    for (int i = 0; i < n; ++i) phrase += words[random() % words.size()] + " ";
    phrase += kOf;
    objread d{};
    if (read(phrase, &d) == 0) writeobj(&d);
  }
}

TEST(ReferenceWords, WhichObjectAPhraseNames) {
  const std::vector<std::pair<std::string, SInt16>> cases = {
      {"card 1", refcard},          {"the first card", refcard},   {"card field 1", refspot},
      {"bkgnd button 2", refspot},  {"last bkgnd", refbackground}, {"the any card", refnone},
      {"the card", refnone},        {"item 2", refitem},           {"object 1 of field 1", refiota},
      {"menu \"File\"", refmenu},   {"window 2", refwindow},       {"project \"a\"", refproject},
      {"sharedScript", refshared},  {"kestravox", refprogram},     {"next part", refspot},
      {"x", refnone},
  };
  for (const auto& [phrase, kind] : cases) {
    tokenizedscript script(phrase);
    SInt16 theflag = -1;
    EXPECT_EQ(whichobj(script.token(0), &theflag), kind) << phrase;
    EXPECT_EQ(theflag, phrase.starts_with("the first") ? 1 : 0) << phrase;
  }
}

TEST(ReferenceWords, StatementTailAsText) {
  tokenizedscript go("go to \"a b\" now");
  Str255 tail;
  long count = 0;
  ASSERT_EQ(grabstring(go.token(2), go.chars(), &count, tail), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(tail + 1), tail[0]).substr(0, 9), "\"a b\" now");
  EXPECT_EQ(count, 2);
  const std::string longtail(300, 'w');
  tokenizedscript x("x " + longtail);
  EXPECT_EQ(grabstring(x.token(1), x.chars(), &count, tail), 14);
  Handle bytes = nullptr;
  ASSERT_EQ(grabytes(x.token(1), x.chars(), &bytes, &count), 0);
  EXPECT_EQ(textof(bytes).substr(0, 300), longtail);
  DisposeHandle(bytes);
}

}  // namespace
