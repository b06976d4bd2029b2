// Reference texts of objects of the reference fixture, and their reading back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "shell/globals.h"
#include "store/objread.h"
#include "store/projectrecord.h"
#include "store/objref.h"
#include "store/reftexts.h"
#include "properties/propertyget.h"
#include "tests/store/objectbuilders.h"
#include "tests/store/referencefixture.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/scripttesting.h"
#include "tests/support/tempdir.h"

namespace {

// Builds reference texts for cards, backgrounds, spots, windows and menu items of a fixture
// project, comparing some with exact strings and reading others back to compare the fields that
// identify the object. Each builder fills a handle, which one helper turns into a string. Phrases
// get kOf appended so that they resolve inside the fixture's project. An objread filled by read
// goes to writeobj once its fields have been used.
const std::string& kOf = kOfFixture;

class ReferenceTexts : public ReferenceFixture {
 protected:
  using builder = void (*)(const objread*, SInt16, Handle);
  // The builder writes into an empty handle owned here. The characters are copied into the result
  // before the handle is disposed, so the string outlives it.
  static std::string text(builder b, const objread* d, SInt16 style) {
    Handle h = NewHandle(0);
    b(d, style, h);
    std::string result = textof(h);
    DisposeHandle(h);
    return result;
  }
};

// A name holding a quote or return becomes an expression: quoted pieces joined with &, in
// parentheses so that the whole stands as one operand. A lone quote gives (quote) with no empty
// pieces beside it.
TEST(QuotedNames, OnlyQuotesAndReturnsAreSpelledOut) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain name", "\"plain name\""},
      {"say \"hi\"", "(\"say \" & quote & \"hi\" & quote)"},
      {"\"", "(quote)"},
      {"a\rb", "(\"a\" & return & \"b\")"},
      {"it's & more", "\"it's & more\""},
  };
  for (const auto& [name, quoted] : cases) EXPECT_EQ(quotedname(name), quoted) << name;
}

TEST_F(ReferenceTexts, StylesOfACardButton) {
  objread d{};
  ASSERT_EQ(read("card button \"Go\" of card \"Index\"" + kOf, &d), 0);
  // spotindex is a zero-based position in the spot list, while the text carries the id stored in
  // that record.
  const std::string button = "card button ID " + std::to_string(recordsof<spot>(d.spotlist)[d.spotindex].id);
  const std::string card = "card ID " + std::to_string(d.location.cardid);
  const std::string window = "window ID " + std::to_string(d.location.windowid);
  const std::string path = textof(d.location.project->fs.path);
  // The long style ends with the project's path and style 0 with its short name; the abbreviated
  // style stops at the object itself.
  EXPECT_EQ(text(buildspotid, &d, stylelong), button + " of " + card + " of " + window + " of project \"" + path + "\"");
  EXPECT_EQ(text(buildspotid, &d, styleabbreviated), button);
  EXPECT_EQ(text(buildspotid, &d, 0), button + " of " + card + " of " + window + " of project \"fixture.kv45\"");
  EXPECT_EQ(text(buildspotname, &d, styleshort), "Go");
  EXPECT_EQ(text(buildspotname, &d, styleabbreviated), "card button \"Go\"");
  EXPECT_EQ(text(buildspotname, &d, stylelong),
            "card button \"Go\" of card \"Index\" of window \"Main\" of project \"" + path + "\"");
  EXPECT_EQ(text(buildbackname, &d, styleabbreviated), "bkgnd \"Paper\"");
  writeobj(&d);

  ASSERT_EQ(read("card 2" + kOf, &d), 0);  // unnamed
  // Without a name the short style is empty, while the abbreviated one falls back to the ID form.
  EXPECT_EQ(text(buildcardname, &d, styleshort), "");
  EXPECT_EQ(text(buildcardname, &d, styleabbreviated), "card ID " + std::to_string(d.location.cardid));
  writeobj(&d);
}

// Every text made reads back to the same object, names with quotes and returns included.
TEST_F(ReferenceTexts, TextsReadBackToTheSameObject) {
  const std::vector<std::string> phrases = {
      "card button 1 of card 1",   "card field \"Rich\" of card 1", "bkgnd field 1 of card 4",
      "card 3",                    "card 2",                        "card 2 of window 2",
      "card button 1 of card 2 of window 2", "bkgnd 2", "window 2"};
  for (const std::string& phrase : phrases) {
    objread d{};
    ASSERT_EQ(read(phrase + kOf, &d), 0) << phrase;
    const bool spot = d.kind == refspot;
    for (const builder b : spot ? std::vector<builder>{buildspotid, buildspotname}
                                : std::vector<builder>{buildcardid, buildcardname, buildwindname}) {
      // Both styles name the project, which matters because made is read back without kOf
      // appended.
      for (const SInt16 style : {SInt16(stylelong), SInt16(0)}) {
        const std::string made = text(b, &d, style);
        objread back{};
        EXPECT_EQ(read(made, &back), 0) << made;
        EXPECT_EQ(back.location.windownumber, d.location.windownumber) << made;
        if (spot) {
          // The index alone could also match a spot of another holder, so the holder is compared
          // too.
          EXPECT_EQ(back.holderstoreid, d.holderstoreid) << made;
          EXPECT_EQ(back.spotindex, d.spotindex) << made;
        } else if (b != buildwindname) {
          // A window's text says nothing about a card, so for that builder the window number is
          // the whole comparison.
          EXPECT_EQ(back.location.cardnumber, d.location.cardnumber) << made;
        }
        writeobj(&back);
      }
    }
    writeobj(&d);
  }
}

TEST_F(ReferenceTexts, MenusAndItems) {
  objread d{};
  ASSERT_EQ(read("item 2 of menu \"File\"" + kOf, &d), 0);
  EXPECT_EQ(text(builditemname, &d, styleabbreviated), "item \"Close\"");
  EXPECT_EQ(text(builditemname, &d, 0), "item \"Close\" of menu \"File\" of project \"fixture.kv45\"");
  const std::string made = text(builditemid, &d, 0);
  objread back{};
  ASSERT_EQ(read(made, &back), 0) << made;
  // The index counts items from zero, so item 2 reads back as 1.
  EXPECT_EQ(back.index, 1);
  EXPECT_EQ(back.menu.menunumber, 1);
  writeobj(&back);
  writeobj(&d);
}

}  // namespace
