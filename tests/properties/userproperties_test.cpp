// User-property lists: the bare-list routines, define and undefine on lists, the descriptor
// routines over the reference fixture, and the set statement head.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/define.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "properties/sethead.h"
#include "properties/userpropaccess.h"
#include "properties/userproperties.h"
#include "render/controlpropertyroutes.h"
#include "platform/core/bigendian.h"
#include "platform/core/bundle.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/packedlists.h"
#include "tests/store/referencefixture.h"
#include "tests/properties/statement.h"
#include "tests/support/scripttesting.h"
#include "values/fred.h"
#include "values/fredtext.h"

namespace {

// A length-prefixed copy of a text, alive for the statement that uses it.
struct pname {
  Str255 s;
  explicit pname(const std::string& text) { SetPascal(s, text.c_str()); }
  // Lets a temporary be passed where a Pascal string is expected. The pointer is good only until
  // the end of that full expression, so it must not be stored.
  operator ConstStr255Param() const { return s; }
};

// Copies the text out before releasing the value, so the fred is used up by the call and needs a
// new value before it is read again.
std::string textof(fred* value) {
  std::string text(fredtextview(value));
  disposfred(value);
  return text;
}

std::string resulttext() {
  return mainglobals.resulttext ? std::string(*mainglobals.resulttext, GetHandleSize(mainglobals.resulttext)) : "";
}

// A list made the way the engine makes one: defined names, then values.
class BareLists : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(resetevaluatorstate(), 0);
    ASSERT_EQ(OpenApplicationResources(), noErr);  // the result texts
    // The result handle is made once and then kept between tests; only its contents are emptied
    // for each one.
    if (mainglobals.resulttext == nullptr) mainglobals.resulttext = NewHandle(0);
    SetHandleSize(mainglobals.resulttext, 0);
  }
  void TearDown() override { dumprop(list_); }
  // The entry has to be made before it is given a value, because modproperty answers 68 for a name
  // it does not find. The temporary is released afterwards, as the list keeps its own value. A
  // failed ASSERT leaves only this helper, not the calling test.
  void define(const std::string& name, const std::string& value = "") {
    ASSERT_EQ(lowdefineprop(&list_, pname(name)), 0);
    fred v{};
    ASSERT_EQ(textonewfred(value.c_str(), &v), 0);
    ASSERT_EQ(modproperty(list_, pname(name), &v), 0);
    disposfred(&v);
  }
  // Folds an error into the text, such as "error 68", so that one comparison covers both the
  // result code and the value.
  std::string read(const std::string& name) {
    fred v{};
    const short err = proputil(list_, pname(name), &v);
    return err != 0 ? "error " + std::to_string(err) : textof(&v);
  }
  Handle list_ = nullptr;
};

TEST_F(BareLists, ReadByNameAndIndexAndChange) {
  define("alpha", "one");
  define("Beta", "two");
  EXPECT_EQ(read("ALPHA"), "one");  // names compare without case
  fred v{};
  // Indexes count from 0 in the order of definition, so 1 is "Beta".
  ASSERT_EQ(proputilidx(list_, 1, &v), 0);
  EXPECT_EQ(textof(&v), "two");
  Handle h = nullptr;
  ASSERT_EQ(prophandutil(list_, pname("beta"), &h), 0);
  EXPECT_EQ(h, recordsof<uprop>(list_)[1].value);  // the list's own handle, no copy
  ASSERT_EQ(prophandutilidx(list_, 0, &h), 0);
  EXPECT_EQ(h, recordsof<uprop>(list_)[0].value);
  // The earlier value was released by textof, so the same variable can take a new one.
  ASSERT_EQ(textonewfred("changed", &v), 0);
  EXPECT_EQ(modpropertyidx(list_, 0, &v), 0);
  disposfred(&v);
  EXPECT_EQ(read("alpha"), "changed");
}

TEST_F(BareLists, MissingNamesIndexesAndListsAre68) {
  define("alpha");
  fred v{};
  Handle h = nullptr;
  EXPECT_EQ(proputil(list_, pname("gamma"), &v), 68);
  EXPECT_EQ(proputil(nullptr, pname("alpha"), &v), 68);
  // With a single entry only index 0 exists: -1 lies below the range, 1 is just past the end and
  // 99 far beyond it.
  for (const SInt32 index : {-1, 1, 99}) {
    EXPECT_EQ(proputilidx(list_, index, &v), 68) << index;
    EXPECT_EQ(prophandutilidx(list_, index, &h), 68) << index;
    EXPECT_EQ(modpropertyidx(list_, index, &v), 68) << index;
  }
  EXPECT_EQ(modproperty(list_, pname("gamma"), &v), 68);
  EXPECT_EQ(prophandutil(nullptr, pname("alpha"), &h), 68);
}

TEST_F(BareLists, TheNamesLeaveOutOnlyTheEngineOnes) {
  fred v{};
  // No list is not an error here, unlike in the reads by name; it gives an empty text.
  ASSERT_EQ(propuserutil(nullptr, &v), 0);
  EXPECT_EQ(textof(&v), "");
  // Two leading underscores keep a name out of the result and one does not. The names that remain
  // keep their order of definition.
  for (const char* name : {"alpha", "__hidden", "_shown", "a"}) define(name);
  ASSERT_EQ(propuserutil(list_, &v), 0);
  EXPECT_EQ(textof(&v), "alpha,_shown,a");
}

TEST_F(BareLists, KillIfEmptyRemovesOnlyAnEmptyValue) {
  define("empty");
  define("full", "x");
  define("absent");
  // Turns the third entry into one with no value handle at all, which is a different case from a
  // value of length 0.
  DisposeHandle(recordsof<uprop>(list_)[2].value);
  recordsof<uprop>(list_)[2].value = nullptr;
  EXPECT_EQ(propkillifempty(list_, pname("empty")), 0);
  EXPECT_EQ(propkillifempty(list_, pname("full")), 0);
  EXPECT_EQ(propkillifempty(list_, pname("absent")), 0);
  EXPECT_EQ(propkillifempty(list_, pname("never")), 68);
  // Only "empty" has gone: three entries less one leaves "full" and "absent", so a missing value
  // does not count as an empty one.
  EXPECT_EQ(countof<uprop>(list_), 2);
  EXPECT_EQ(read("empty"), "error 68");
  EXPECT_EQ(read("full"), "x");
}

TEST_F(BareLists, DefineAndUndefineKeepTheResultAndDropAnEmptyList) {
  // Replaces the result text with a known word, so any message left behind by the calls below
  // would show.
  PtrToXHand("kept", mainglobals.resulttext, 4);
  define("alpha");
  ASSERT_EQ(lowdefineprop(&list_, pname("alpha")), 0);  // already there: result text 48, put back
  EXPECT_EQ(countof<uprop>(list_), 1);
  // Undefining a name that is not there succeeds, and the result text is as it was before the
  // call.
  EXPECT_EQ(lowundefineprop(&list_, pname("missing")), 0);
  EXPECT_EQ(resulttext(), "kept");
  ASSERT_EQ(lowundefineprop(&list_, pname("alpha")), 0);
  EXPECT_EQ(list_, nullptr);  // the last entry took the list with it
}

TEST_F(BareLists, TheListOperationReportsWhatTheOwnerMustHold) {
  // A deliberately bogus address, never followed, so that the null found later proves the routine
  // wrote its output.
  Handle out = reinterpret_cast<Handle>(1);
  SInt16 changed = 0;
  // Undefining on an owner without a list still changes it: it is written back without one.
  ASSERT_EQ(comodproperty(nullptr, &out, &changed, 2205, pname("x")), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(resulttext(), "property not defined");
  // The output goes into list_, so the list made here is released by TearDown.
  ASSERT_EQ(comodproperty(nullptr, &list_, &changed, 2034, pname("x")), 0);
  EXPECT_EQ(changed, 1);
  // "X" matches the "x" already defined. The same list comes back with changed at 0, telling the
  // owner that nothing needs to be written.
  ASSERT_EQ(comodproperty(list_, &out, &changed, 2034, pname("X")), 0);
  EXPECT_EQ(out, list_);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(resulttext(), "property already defined");
}

TEST_F(BareLists, LinesOfControlData) {
  spot s{};
  s.userprops = nullptr;
  Str255 out;
  // A missing spot is reported with 1, while a spot without properties gives success and an empty
  // string.
  EXPECT_EQ(getmagicupropitem(nullptr, pname("tabData"), 1, out, nullptr), 1);
  EXPECT_EQ(getmagicupropitem(&s, pname("tabData"), 1, out, nullptr), 0);
  EXPECT_EQ(out[0], 0);
  define("tabData", "one\r\r, ,two, more\rthree\r");
  // The spot only borrows the list; list_ still owns it and TearDown releases it.
  s.userprops = list_;
  struct Case {
    SInt16 line;
    const char* delimiters;
    std::string text;
  };
  for (const Case& c : {Case{1, nullptr, "one"}, Case{2, nullptr, ", ,two, more"}, Case{2, "\x02, ", "two"},
                        Case{3, nullptr, "three"}, Case{4, nullptr, ""}, Case{0, nullptr, ""}}) {
    Str255 delimiters{};
    // The first byte is the length, so "\x02, " is copied as 3 bytes: the count, the comma and the
    // space.
    if (c.delimiters != nullptr) BlockMove(c.delimiters, delimiters, c.delimiters[0] + 1);
    ASSERT_EQ(getmagicupropitem(&s, pname("tabData"), c.line, out, c.delimiters ? delimiters : nullptr), 0);
    EXPECT_EQ(pascaltext(out), c.text) << c.line;
  }
  // A line longer than a string keeps its first 255 characters.
  define("long", std::string(300, 'x'));
  // The spot still holds the same list handle, so the entry just added is found through it.
  ASSERT_EQ(getmagicupropitem(&s, pname("long"), 1, out, nullptr), 0);
  EXPECT_EQ(out[0], 255);
}

// Calls the native controls would take.
struct controlcalls {
  // One element for each flush, holding the flag it was called with.
  std::vector<SInt16> flushes;
};
// Global because the hook lambdas capture nothing; SetUp empties it before each test.
controlcalls calls;

class ObjectUserProperties : public ReferenceFixture {
 protected:
  void SetUp() override {
    ReferenceFixture::SetUp();
    ASSERT_EQ(OpenApplicationResources(), noErr);
    if (mainglobals.resulttext == nullptr) mainglobals.resulttext = NewHandle(0);
    calls = {};
    // Starts with no hooks, so a test sees only those it installs itself.
    controlpropertyhooks = {};
  }
  void TearDown() override {
    controlpropertyhooks = {};
    ReferenceFixture::TearDown();
  }
  // Runs the statement through the set head's parser in the given mode.
  short head(const std::string& statement, SInt16 keep, long* used, objread* d) {
    // The tokens and variables live only for this call, so a caller may look at the descriptor
    // afterwards but not at the statement.
    tokenizedscript s(statement);
    Handle vars = NewHandle(0);
    const short err = dofront(nullptr, s.token(0), s.chars(), vars, used, d, keep);
    dumpvars(vars);
    return err;
  }
  // Reads the object afresh and releases it again with writeobj, so the answer comes from what was
  // stored and not from a descriptor still in use.
  std::string prop(const std::string& object, const std::string& name) {
    objread d{};
    // A failed read returns before writeobj, which is called only for a descriptor that was
    // filled.
    if (const short err = read(object + kOfFixture, &d)) return "error " + std::to_string(err);
    fred v{};
    const short err = lowuserprop(&d, pname(name), &v);
    writeobj(&d);
    return err != 0 ? "error " + std::to_string(err) : textof(&v);
  }
  // Makes the entry and then sets it, on a single descriptor. A failed definition skips the set,
  // but the value is disposed and the descriptor written back either way.
  short define(const std::string& object, const std::string& name, const std::string& value) {
    objread d{};
    if (const short err = read(object + kOfFixture, &d)) return err;
    short err = lowdefine(&d, pname(name), 2034);
    fred v{};
    textonewfred(value.c_str(), &v);
    if (err == 0) err = lowsetuserprop(&d, pname(name), &v);
    disposfred(&v);
    writeobj(&d);
    return err;
  }
};

TEST_F(ObjectUserProperties, EveryOwnerKeepsItsOwnListAcrossReads) {
  for (const char* object : {"item 2 of menu 1", "menu 2", "button 1 of card 1", "card 3", "bkgnd 2", "window 2",
                             "project \"fixture.kv45\""}) {
    // The project is the fixture itself, so its reference goes without the suffix that places the
    // other objects in it.
    const std::string where = std::string(object) == "project \"fixture.kv45\"" ? "" : kOfFixture;
    objread d{};
    ASSERT_EQ(read(object + where, &d), 0) << object;
    // Each owner stores its own reference text as the value, so a list written to the wrong object
    // would read back with the wrong name.
    ASSERT_EQ(lowdefine(&d, pname("__owner"), 2034), 0) << object;
    fred v{};
    textonewfred(object, &v);
    EXPECT_EQ(lowsetuserprop(&d, pname("__owner"), &v), 0) << object;  // the engine may use reserved names
    disposfred(&v);
    writeobj(&d);
  }
  EXPECT_EQ(prop("card 3", "__owner"), "card 3");
  EXPECT_EQ(prop("item 2 of menu 1", "__owner"), "item 2 of menu 1");
  EXPECT_EQ(prop("button 1 of card 1", "__owner"), "button 1 of card 1");
  EXPECT_EQ(prop("card 4", "__owner"), "error 68");
  objread d{};
  ASSERT_EQ(read("card 1" + kOfFixture, &d), 0);
  Handle value = nullptr;
  // Button 1 of this card has the property, but the card does not: a spot's list is separate from
  // that of the card holding it.
  EXPECT_EQ(lowuserprophand(&d, pname("__owner"), &value), 68);
  writeobj(&d);
}

TEST_F(ObjectUserProperties, KindsWithoutAListAreRefused) {
  objread shared{};
  // Built by hand rather than by a read, so there is nothing to write back at the end.
  shared.kind = refshared;
  fred v{};
  // 2 says that this kind of object cannot have properties, where 68 would say that the name is
  // not in its list.
  EXPECT_EQ(lowuserprop(&shared, pname("x"), &v), 2);
  EXPECT_EQ(lowsetuserprop(&shared, pname("x"), &v), 2);
  EXPECT_EQ(lowdefine(&shared, pname("x"), 2034), 2);
  EXPECT_EQ(lowuserpropidx(&shared, 0, &v), 2);
}

TEST_F(ObjectUserProperties, SettingNeverMakesAnEntry) {
  objread d{};
  ASSERT_EQ(read("card 2" + kOfFixture, &d), 0);
  fred v{};
  textonewfred("x", &v);
  EXPECT_EQ(lowsetuserprop(&d, pname("zork"), &v), 68);
  EXPECT_EQ(lowsetuserpropidx(&d, 0, &v), 68);
  disposfred(&v);
  // The refused sets have not even created an empty list for the card.
  EXPECT_EQ(*userproplist(&d), nullptr);
  writeobj(&d);
}

TEST_F(ObjectUserProperties, ControlDataRebuildsTheControl) {
  // Stands in for the engine's test and accepts a single name, so "other" below counts as an
  // ordinary property.
  controlpropertyhooks.ismagicuprop = [](const objread*, ConstStr255Param name) -> short {
    return pascaltext(name) == "popupData";
  };
  controlpropertyhooks.lowflush = [](objread*, SInt16 all) { calls.flushes.push_back(all); };
  ASSERT_EQ(define("button 1 of card 1", "popupData", "a\rb"), 0);
  // Defining it gave the control value 1 in 0..1 and a rebuild; setting it rebuilt it again.
  EXPECT_EQ(calls.flushes, (std::vector<SInt16>{1, 1}));
  ASSERT_EQ(define("button 1 of card 1", "other", "x"), 0);
  // Still the two flushes from popupData: an ordinary property does not rebuild the control.
  EXPECT_EQ(calls.flushes.size(), 2u);
  objread d{};
  ASSERT_EQ(read("button 1 of card 1" + kOfFixture, &d), 0);
  // Refers into the descriptor's spot list, so it must be read before writeobj lets the descriptor
  // go.
  const spot& s = recordsof<spot>(d.spotlist)[d.spotindex];
  // The control's value, minimum and maximum lie here as big-endian 16-bit numbers at offsets 0, 2
  // and 4.
  EXPECT_EQ(getbe16s(s.fillpattern.data()), 1);
  EXPECT_EQ(getbe16s(s.fillpattern.data() + 2), 0);
  EXPECT_EQ(getbe16s(s.fillpattern.data() + 4), 1);
  writeobj(&d);
  EXPECT_EQ(prop("button 1 of card 1", "popupData"), "a\rb");
}

TEST_F(ObjectUserProperties, ListsMoveBetweenObjects) {
  ASSERT_EQ(define("button 1 of card 1", "tip", "moved"), 0);
  objread d{};
  ASSERT_EQ(read("card 1" + kOfFixture, &d), 0);
  // Spot indexes count from 0, so the list goes from the first spot to the third. Index 9 is
  // outside the card's spots and is refused with 2, leaving the first move in place.
  EXPECT_EQ(shuffleuprops(&d, 0, 2), 0);
  EXPECT_EQ(shuffleuprops(&d, 0, 9), 2);
  writeobj(&d);
  EXPECT_EQ(prop("button 1 of card 1", "tip"), "error 68");
  EXPECT_EQ(prop("button 2 of card 1", "tip"), "moved");  // spot 3 of the card's list
  ASSERT_EQ(read("button 1 of card 1" + kOfFixture, &d), 0);
  Handle list = nullptr;
  ASSERT_EQ(lowdefineprop(&list, pname("given")), 0);
  EXPECT_EQ(lowmoveuprops(&d, list), 0);  // releases the descriptor itself
  // An empty text and not "error 68": the moved list holds the name, which was never given a
  // value.
  EXPECT_EQ(prop("button 1 of card 1", "given"), "");
}

TEST_F(ObjectUserProperties, TheHeadCountsItsAtomsAndReleasesInCountingMode) {
  objread d{};
  long used = 0;
  ASSERT_EQ(head("the name of card 1" + kOfFixture + " to \"x\"", 0, &used, &d), 0);
  EXPECT_EQ(used, 9);
  // In counting mode the descriptor is already released, so no writeobj follows.
  EXPECT_EQ(d.kind, refnone);
  ASSERT_EQ(head("name of card 1" + kOfFixture + " to \"x\"", 1, &used, &d), 0);
  // One less than above, because the leading "the" is an atom of its own and may be left out.
  EXPECT_EQ(used, 8);
  EXPECT_EQ(d.kind, refcard);
  writeobj(&d);
  // Three ways to fail: no "to" before the value (7), no object after the property (5) and a card
  // that does not exist (51).
  EXPECT_EQ(head("the name of button 1 of card 1" + kOfFixture + " \"x\"", 1, &used, &d), 7);
  EXPECT_EQ(head("the name to \"x\"", 1, &used, &d), 5);
  EXPECT_EQ(head("the name of card 9" + kOfFixture + " to \"x\"", 1, &used, &d), 51);
  // item of a menu is tried as a chunk first, then read as an object.
  ASSERT_EQ(head("the name of item 2 of menu 1" + kOfFixture + " to \"x\"", 1, &used, &d), 0);
  EXPECT_EQ(d.kind, refitem);
  EXPECT_EQ(d.chunkflag, 0);
  writeobj(&d);
  // A chunk of a field reaches the fields, which are not part of this suite.
  EXPECT_EQ(head("the textFont of line 2 of field 1 to \"x\"", 1, &used, &d), 11);
}

TEST_F(ObjectUserProperties, ANestedSetLeavesTheOuterStatement) {
  tokenizedscript outer("the name of card 1" + kOfFixture + " to \"x\"");
  tokenizedscript inner("the name of card 3" + kOfFixture + " to \"y\"");
  objread d{};
  long used = 0;
  // Returns the statement that was running before, which has to be put back at the end because
  // these tokens go away with the test.
  atom* before = runningsetstatement(outer.token(0));
  ASSERT_EQ(dofront(nullptr, outer.token(0), outer.chars(), nullptr, &used, &d, 0), 0);
  // The value's evaluation runs another set: the dispatch makes it the running one, then restores.
  atom* mine = runningsetstatement(inner.token(0));
  ASSERT_EQ(dofront(nullptr, inner.token(0), inner.chars(), nullptr, &used, &d, 0), 0);
  // Puts the outer statement back. Without this the next call would start from the inner one's
  // tokens.
  runningsetstatement(mine);
  // With no start given, the head begins at the running statement. Card 1 in the result, not card
  // 3, shows that it was the outer one.
  ASSERT_EQ(dofront(nullptr, nullptr, outer.chars(), nullptr, &used, &d, 1), 0);
  EXPECT_EQ(d.location.cardnumber, 1);
  writeobj(&d);
  runningsetstatement(before);
}

}  // namespace
