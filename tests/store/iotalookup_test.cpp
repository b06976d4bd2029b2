// Embedded objects (iotas) of the reference fixture's field "Rich": a picture, iota 104 "Link"
// and the unnamed iota 105, found through a temporary text record while no window is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/memory.h"
#include "store/iotalookup.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/reftexts.h"
#include "tests/store/referencefixture.h"
#include "tests/support/guiapplication.h"
#include "textengine/txroutes.h"

namespace {

// Reads phrases about the embedded objects of a text field into objread descriptors and checks how
// these objects are counted, found by number, id or name, refused, and turned back into words. The
// text hooks are installed before the reference fixture is set up and cleared after it is torn
// down. A successful read leaves a descriptor that has to be released with writeobj.
const std::string& kOf = kOfFixture;
const std::string kRich = "card field \"Rich\" of card 1" + kOfFixture;

class Iotas : public ReferenceFixture {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    installtexthooks();
    ReferenceFixture::SetUp();
  }
  void TearDown() override {
    ReferenceFixture::TearDown();
    // The hooks are global, so they are emptied here to keep later tests from running with them.
    texthooks = txroutes{};
  }
  // The id and name builders share one signature, so either can be passed in. The string takes its
  // own copy of the bytes before the handle is disposed.
  static std::string text(void (*b)(const objread*, SInt16, Handle), const objread* d, SInt16 style) {
    Handle h = NewHandle(0);
    b(d, style, h);
    std::string result(*h, size_t(GetHandleSize(h)));
    DisposeHandle(h);
    return result;
  }
};

TEST_F(Iotas, CountOnlyIotasAndIndexTheWholeObjectList) {
  objread field{};
  ASSERT_EQ(read(kRich, &field), 0);
  EXPECT_EQ(countiotas(&field), 2);
  SInt16 index = -1;
  EXPECT_EQ(getiotabynum(&field, 1, &index), 0);
  // Numbers start at 1 and count iotas only; indexes start at 0 and count the picture too. Here
  // the picture has index 0, Link 1 and the unnamed iota 2.
  EXPECT_EQ(index, 1) << "the picture before it counts in the index, not in the number";
  EXPECT_EQ(getiotabyid(&field, 105, &index), 0);
  EXPECT_EQ(index, 2);
  // A Pascal string: the length 4, then the letters. The capitals show that names match regardless
  // of case.
  const unsigned char link[] = "\x04LINK";
  EXPECT_EQ(getiotabyname(&field, link, &index), 0);
  EXPECT_EQ(index, 1);
  // No lookup in this field can yield 7, so any write by a failing call would show.
  index = 7;
  EXPECT_EQ(getiotabynum(&field, 3, &index), kNoSuchIota);
  EXPECT_EQ(getiotabyid(&field, 1, &index), kNoSuchIota);
  EXPECT_EQ(getiotabynum(&field, 0, &index), kNoSuchIota);
  EXPECT_EQ(index, 7) << "a failed lookup changes nothing";
  writeobj(&field);

  objread plain{};
  ASSERT_EQ(read("card field \"Last\" of card 1" + kOf, &plain), 0);
  EXPECT_EQ(countiotas(&plain), 0);
  EXPECT_EQ(getiotabynum(&plain, 1, &index), kNoSuchIota);
  writeobj(&plain);
}

TEST_F(Iotas, NoTextRecordIsAShortageNotAnUnsetIndex) {
  objread field{};
  ASSERT_EQ(read(kRich, &field), 0);
  const SInt16 saved = field.spotindex;
  field.spotindex = 99;  // no field there: no record can be made
  SInt16 index = 7;
  const selector last{sellast, 11, nullptr};
  // A count has no way to report an error, so it gives 0; the lookups return 37 instead of
  // kNoSuchIota, which keeps the two causes apart.
  EXPECT_EQ(countiotas(&field), 0);
  EXPECT_EQ(getiotaoff(&field, &last, &index), 37);
  EXPECT_EQ(getiotabyid(&field, 104, &index), 37);
  EXPECT_EQ(index, 7);
  // The index is put back so that writeobj gets the descriptor as read filled it.
  field.spotindex = saved;
  writeobj(&field);
}

TEST_F(Iotas, PhrasesReadIntoIotaDescriptors) {
  // The number beside each phrase is the index in the whole object list, so the five phrases reach
  // the two iotas by number, id and name.
  const std::vector<std::pair<std::string, short>> cases = {
      {"object 1 of " + kRich, 1},
      {"object 2 of " + kRich, 2},
      {"object id 104 of " + kRich, 1},
      {"object \"link\" of " + kRich, 1},
      {"object \"Link\" of card field 1 of card 1" + kOf, 1},
  };
  for (const auto& [phrase, index] : cases) {
    objread d{};
    long used = 0;
    ASSERT_EQ(read(phrase, &d, &used), 0) << phrase;
    EXPECT_EQ(d.kind, refiota) << phrase;
    EXPECT_EQ(d.index, index) << phrase;
    EXPECT_EQ(d.flag, 1) << phrase;
    tokenizedscript script(phrase);
    // The phrase is split into tokens again, and the one at position used has to be the end mark
    // 0; a word left unread would be found there.
    EXPECT_EQ(script.token(used)->token, 0) << phrase << ": every word is read";
    writeobj(&d);
  }
}

TEST_F(Iotas, ErrorsOfIotaPhrases) {
  // A missing iota gives 225, also when its holder has no embedded objects or is not a field.
  // Faults in the phrase itself come through with their own codes: 5 where "of" is left out, 11
  // for a field that does not exist.
  const std::vector<std::pair<std::string, short>> cases = {
      {"object 3 of " + kRich, 225},
      {"object id 99 of " + kRich, 225},
      {"object \"None\" of " + kRich, 225},
      {"object 1 of card field \"Last\" of card 1" + kOf, 225},  // no embedded objects
      {"object 1 of card button 1 of card 1" + kOf, 225},       // not a field
      {"object 1 card field 1" + kOf, 5},
      {"object 1 of card field 9 of card 1" + kOf, 11},
  };
  for (const auto& [phrase, err] : cases) {
    objread d{};
    EXPECT_EQ(read(phrase, &d), err) << phrase;
    EXPECT_EQ(d.kind, refnone) << phrase << ": a failed reading releases what it took";
  }
}

TEST_F(Iotas, ReferenceTextsReadBackToTheSameIota) {
  objread link{};
  ASSERT_EQ(read("object 1 of " + kRich, &link), 0);
  // The id is read from the field's spot, so the expected texts don't depend on which id the
  // fixture gave it.
  const SInt32 fieldid = SInt32(recordsof<spot>(link.spotlist)[link.spotindex].id);
  const std::string field = "card field ID " + std::to_string(fieldid);
  EXPECT_EQ(text(buildiotaid, &link, styleshort), "104");
  EXPECT_EQ(text(buildiotaid, &link, styleabbreviated), "object id 104 of " + field);
  EXPECT_EQ(text(buildiotaname, &link, styleshort), "Link");
  EXPECT_EQ(text(buildiotaname, &link, styleabbreviated), "object \"Link\" of card field \"Rich\"");
  objread unnamed{};
  ASSERT_EQ(read("object id 105 of " + kRich, &unnamed), 0);
  EXPECT_EQ(text(buildiotaname, &unnamed, styleshort), "");
  // Without a name the short form is empty, and the longer one falls back to the id so that it
  // still points to the object.
  EXPECT_EQ(text(buildiotaname, &unnamed, styleabbreviated), "object id 105 of " + field);
  for (const objread* d : {&link, &unnamed}) {
    for (auto b : {buildiotaid, buildiotaname}) {
      // These two styles are the ones read back; the abbreviated texts above stop at the field and
      // name no card.
      for (const SInt16 style : {SInt16(stylelong), SInt16(0)}) {
        const std::string made = text(b, d, style);
        objread back{};
        ASSERT_EQ(read(made, &back), 0) << made;
        EXPECT_EQ(back.kind, refiota) << made;
        EXPECT_EQ(back.index, d->index) << made;
        // The index alone could match an object in a different holder, so the holder's store id is
        // compared as well.
        EXPECT_EQ(back.holderstoreid, d->holderstoreid) << made;
        writeobj(&back);
      }
    }
  }
  writeobj(&unnamed);
  writeobj(&link);
}

}  // namespace
