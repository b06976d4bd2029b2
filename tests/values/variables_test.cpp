// Name keys, the name rules, variable tables and their lookups through tokens, `it`, user properties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "script/atom.h"
#include "script/keywords.h"
#include "script/tokenizer.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "tests/support/scripttesting.h"
#include "values/fred.h"
#include "values/namekeys.h"
#include "values/variables.h"

namespace {

struct pname {
  Str255 s;
  explicit pname(std::string_view text) { SetPascal(s, text); }
  operator const unsigned char*() const { return s; }
};

UInt32 keyof(std::string_view name) {
  UInt32 key = 0;
  getkey(pname(name), &key);
  return key;
}

std::string text(const fred& f) {
  if (f.format == kFredInline) return std::string(reinterpret_cast<const char*>(f.inlinetext + 1), f.inlinetext[0]);
  if (f.format == kFredHand && f.texthand) return std::string(*f.texthand, std::size_t(GetHandleSize(f.texthand)));
  return "";
}

const fred& valueof(const varentry& e) { return *reinterpret_cast<const fred*>(*e.value); }

class Variables : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!mainglobals.keywordhash) hashtokens();
    handles = LiveHandleCount();
    table = NewHandle(0);
  }
  void TearDown() override {
    dumpvars(table);
    EXPECT_EQ(LiveHandleCount(), handles);
  }
  varentry add(std::string_view name) {
    varentry e{};
    EXPECT_EQ(lowcreate(pname(name), &e), 0);
    addvars(table, &e);
    return e;
  }
  long handles = 0;
  Handle table = nullptr;
};

TEST(NameKeys, IgnoreCaseAndAccents) {
  EXPECT_EQ(keyof("it"), 272000u);
  EXPECT_EQ(keyof("IT"), 272000u);
  EXPECT_EQ(keyof("cafe"), keyof("caf\x8E"));    // é
  EXPECT_EQ(keyof("x5"), keyof("xq"));           // a digit and the letter of its weight
  EXPECT_NE(keyof("ab"), keyof("ba"));
  EXPECT_EQ(keyof(""), 0u);
}

TEST(NameRules, WhatMayNameAVariable) {
  if (!mainglobals.keywordhash) hashtokens();
  const std::vector<std::pair<std::string, short>> cases = {
      {"", 18},      {"1abc", 18},  {"__x", 18},  {"-x", 18},   {"_x", 0},     {"x_1", 0},   {"\x8Et", 0},
      {"put", 97},   {"PUT", 97},   {"line", 97}, {"true", 97}, {"name", 97},  {"date", 97}, {"first", 97},
      {"if", 97},    {"the", 97},   {"is", 97},   {"short", 97}, {"card", 0},  {"field", 0}, {"button", 0},
      {"me", 0},     {"myvar", 0}};
  for (const auto& [name, result] : cases) EXPECT_EQ(badname(pname(name)), result) << name;
}

TEST_F(Variables, ANewVariableHoldsTheEmptyTextBoundToItself) {
  const varentry e = add("Total");
  EXPECT_EQ(e.state, kVarOwned);
  EXPECT_EQ(e.key, keyof("total"));
  EXPECT_EQ(std::string(*e.name, std::size_t(GetHandleSize(e.name))), "Total");
  EXPECT_EQ(valueof(e).fclass, kFredBound);
  EXPECT_EQ(valueof(e).format, kFredInline);
  EXPECT_EQ(valueof(e).boundrec, e.value);
  EXPECT_EQ(text(valueof(e)), "");
  varentry unnamed{};
  ASSERT_EQ(lowcreate(nullptr, &unnamed), 0);
  EXPECT_EQ(unnamed.key, 0u);
  EXPECT_EQ(GetHandleSize(unnamed.name), 0);
  addvars(table, &unnamed);
}

TEST_F(Variables, RefusedNamesCreateNothing) {
  const long before = LiveHandleCount();
  varentry e{};
  EXPECT_EQ(lowcreate(pname("put"), &e), 97);
  EXPECT_EQ(lowcreate(pname("9lives"), &e), 18);
  EXPECT_EQ(LiveHandleCount(), before);
}

TEST_F(Variables, LookupsFindEachNameAmongSharedKeys) {
  const varentry x5 = add("x5");
  const varentry xq = add("xq");
  tokenizedscript s("put XQ + x5 + zz");
  varentry found{};
  ASSERT_EQ(findvars(s.token(1), s.chars(), table, &found), 0);
  EXPECT_EQ(found.value, xq.value);
  EXPECT_EQ(s.token(1)->token, tkvariable);
  EXPECT_EQ(UInt32(s.token(1)->link), keyof("xq"));
  ASSERT_EQ(findvars(s.token(3), s.chars(), table, &found), 0);
  EXPECT_EQ(found.value, x5.value);
  EXPECT_EQ(findvars(s.token(5), s.chars(), table, &found), 16);
  EXPECT_EQ(s.token(5)->token, tkunknown);
  // No table holds no variable, by name or by the key a token keeps.
  fred value{};
  EXPECT_EQ(findvars(s.token(5), s.chars(), nullptr, &found), 16);
  EXPECT_EQ(findvars(s.token(1), s.chars(), nullptr, &found), 16);
  EXPECT_EQ(fastfindvars(s.token(1), s.chars(), nullptr, &value), 16);
}

TEST_F(Variables, AnAccentMakesADifferentVariable) {
  const varentry plain = add("cafe");
  const varentry accented = add("caf\x8E");
  tokenizedscript s("cafe caf\x8E");
  varentry found{};
  ASSERT_EQ(findvars(s.token(1), s.chars(), table, &found), 0);
  EXPECT_EQ(found.value, accented.value);
  ASSERT_EQ(findvars(s.token(0), s.chars(), table, &found), 0);
  EXPECT_EQ(found.value, plain.value);
}

TEST_F(Variables, AVariableTokenUsesItsStoredKey) {
  add("count");
  tokenizedscript s("count");
  varentry found{};
  ASSERT_EQ(findvars(s.token(0), s.chars(), table, &found), 0);
  fred value{};
  EXPECT_EQ(fastfindvars(s.token(0), s.chars(), table, &value), 0);
  EXPECT_EQ(value.boundrec, found.value);
  // A wrong stored key proves the key is not computed again.
  s.token(0)->link ^= 1;
  EXPECT_EQ(findvars(s.token(0), s.chars(), table, &found), 16);
  EXPECT_EQ(fastfindvars(s.token(0), s.chars(), table, &value), 16);
}

TEST_F(Variables, AKeptSlotAnswersOnlyForItsTableUnchanged) {
  const varentry count = add("count");
  tokenizedscript s("count");
  varentry found{};
  ASSERT_EQ(findvars(s.token(0), s.chars(), table, &found), 0);
  // The same name at another index of another table.
  const Handle kept = table;
  table = NewHandle(0);
  add("alpha");
  const varentry second = add("count");
  const Handle other = table;
  table = kept;
  ASSERT_EQ(findvars(s.token(0), s.chars(), other, &found), 0);
  EXPECT_EQ(found.value, second.value);
  ASSERT_EQ(findvars(s.token(0), s.chars(), table, &found), 0);
  EXPECT_EQ(found.value, count.value);
  // The table rebuilt with a name of the same key (an accented letter) where count was: the kept
  // slot is not trusted, and the lookup finds count's new record.
  varentry dropped = count;
  dumpentry(&dropped);
  SetHandleSize(table, 0);
  add("c\x9Aunt");
  const varentry moved = add("count");
  EXPECT_EQ(variablevalue(s.token(0), s.chars(), table), reinterpret_cast<fred*>(*moved.value));
  dumpvars(other);
}

// Tables of one layout share its stamp: a slot found in one answers in the other while each is
// the running table, unchanged since its layout was stamped; a changed table is searched again.
TEST_F(Variables, AKeptSlotAnswersInEveryTableOfItsLayout) {
  add("alpha");
  const varentry first = add("count");
  const Handle kept = table;
  table = NewHandle(0);
  add("alpha");
  const varentry second = add("count");
  const Handle other = table;
  table = kept;
  tokenizedscript s("count");
  markvariable(s.token(0), keyof("count"));
  const UInt64 stamp = newlayoutstamp();
  EXPECT_NE(stamp, newlayoutstamp());
  {
    const layoutscope running(table, stamp);
    EXPECT_EQ(variablevalue(s.token(0), s.chars(), table), reinterpret_cast<fred*>(*first.value));
    EXPECT_EQ(s.token(0)->slottable, stamp);
  }
  {
    const layoutscope running(other, stamp);
    EXPECT_EQ(variablevalue(s.token(0), s.chars(), other), reinterpret_cast<fred*>(*second.value));
    EXPECT_EQ(s.token(0)->slottable, stamp);
    // A variable made in the running table changes it: the stamp no longer stands for it.
    varentry added{};
    ASSERT_EQ(lowcreate(pname("beta"), &added), 0);
    ASSERT_EQ(addvars(other, &added), 0);
    EXPECT_EQ(variablevalue(s.token(0), s.chars(), other), reinterpret_cast<fred*>(*second.value));
    EXPECT_EQ(s.token(0)->slottable, HandleChangeCount(other));
  }
  // Outside the scope the table is known by its change count alone.
  EXPECT_EQ(variablevalue(s.token(0), s.chars(), table), reinterpret_cast<fred*>(*first.value));
  EXPECT_EQ(s.token(0)->slottable, HandleChangeCount(table));
  dumpvars(other);
}

TEST_F(Variables, MarkingATokenDropsWhatItsBitsHeld) {
  // x5 and xq share a key: a slot left over in the token's bits would be trusted for the wrong one.
  const varentry other = add("xq");
  const varentry wanted = add("x5");
  tokenizedscript s("x5");
  atom* token = s.token(0);
  token->slottable = HandleChangeCount(table);
  token->slot = 0;
  markvariable(token, keyof("x5"));
  EXPECT_EQ(token->token, tkvariable);
  EXPECT_EQ(variablevalue(token, s.chars(), table), reinterpret_cast<fred*>(*wanted.value));
  EXPECT_NE(variablevalue(token, s.chars(), table), reinterpret_cast<fred*>(*other.value));
}

TEST_F(Variables, CreateAddsWhatIsMissingOnce) {
  tokenizedscript s("total total put");
  varentry first{}, second{};
  ASSERT_EQ(createvars(s.token(0), s.chars(), table, &first), 0);
  ASSERT_EQ(createvars(s.token(1), s.chars(), table, &second), 0);
  EXPECT_EQ(first.value, second.value);
  EXPECT_EQ(GetHandleSize(table), Size(sizeof(varentry)));
  varentry refused{};
  EXPECT_EQ(createvars(s.token(2), s.chars(), table, &refused), 97);
  EXPECT_EQ(GetHandleSize(table), Size(sizeof(varentry)));
}

TEST_F(Variables, ItIsMadeOnceAndTakesResults) {
  varentry it{}, again{};
  ASSERT_EQ(getitvars(table, &it), 0);
  EXPECT_EQ(text(valueof(it)), "");
  ASSERT_EQ(getitvars(table, &again), 0);
  EXPECT_EQ(it.value, again.value);
  EXPECT_EQ(GetHandleSize(table), Size(sizeof(varentry)));
  ASSERT_EQ(stringtoit(pname("hello"), table), 0);
  EXPECT_EQ(text(valueof(it)), "hello");
  Handle h = nullptr;
  const std::string longtext(100, 'z');
  PtrToHand(longtext.data(), &h, 100);
  ASSERT_EQ(handtoit(h, table), 0);
  EXPECT_EQ(text(valueof(it)), longtext);
  DisposeHandle(h);
}

TEST_F(Variables, ATableLeavesSharedGlobalsAlive) {
  Handle globals = NewHandle(0);
  varentry global{};
  ASSERT_EQ(lowcreate(pname("shared"), &global), 0);
  global.state = kVarShared;
  addvars(globals, &global);
  addvars(table, &global);
  add("mine");
  dumpvars(table);
  table = NewHandle(0);
  EXPECT_TRUE(IsHandleValid(global.name));
  EXPECT_TRUE(IsHandleValid(global.value));
  reinterpret_cast<varentry*>(*globals)->state = kVarOwned;  // the global table owns them
  dumpvars(globals);
}

// A variable that takes over a temporary and borrows its name from a text is found like one that
// owns its name, and its table frees only what the table owns.
TEST_F(Variables, ABorrowedNameIsFoundLikeAnOwnedOne) {
  const std::string header = "on test Count, x";
  const varentry owned = add("total");
  fred temp{};
  ASSERT_EQ(doubletonewfred(7, &temp), 0);
  temp.texthand = NewHandle(3);  // a spare handle, which a variable holding a number does not keep
  varentry borrowed{};
  ASSERT_EQ(adopttemp(&temp, &borrowed), 0);
  EXPECT_EQ(temp.fclass, kFredReleased);
  borrowname(&borrowed, header.data() + 8, 5, keyof("Count"));
  addvars(table, &borrowed);
  EXPECT_EQ(entryname(borrowed), "Count");
  EXPECT_EQ(valueof(borrowed).fclass, kFredBound);
  EXPECT_EQ(valueof(borrowed).boundrec, borrowed.value);
  EXPECT_EQ(valueof(borrowed).texthand, nullptr);
  tokenizedscript s("put COUNT + total");
  varentry found{};
  ASSERT_EQ(findvars(s.token(1), s.chars(), table, &found), 0);
  EXPECT_EQ(found.value, borrowed.value);
  EXPECT_EQ(valueof(found).real, 7);
  ASSERT_EQ(findvars(s.token(3), s.chars(), table, &found), 0);
  EXPECT_EQ(found.value, owned.value);
}

TEST_F(Variables, AdoptingShortOfMemoryLeavesTheTemporary) {
  fred temp{};
  ASSERT_EQ(charstonewfred("kept", 4, &temp), 0);
  varentry e{};
  SimulateMemoryShortage(0);
  EXPECT_EQ(adopttemp(&temp, &e), 37);
  SimulateMemoryShortage(-1);
  EXPECT_EQ(text(temp), "kept");
  disposfred(&temp);
}

TEST_F(Variables, AddShortOfMemoryLeavesTheTable) {
  add("alpha");
  varentry e{};
  ASSERT_EQ(lowcreate(pname("beta"), &e), 0);
  SimulateMemoryShortage(0);
  EXPECT_EQ(addvars(table, &e), 37);
  SimulateMemoryShortage(-1);
  EXPECT_EQ(GetHandleSize(table), Size(sizeof(varentry)));
  dumpentry(&e);
}

TEST_F(Variables, CreateShortOfMemoryLeavesNothingBehind) {
  tokenizedscript s("total");
  varentry e{};
  SimulateMemoryShortage(2);  // the name and the value can be had, the grown table cannot
  EXPECT_EQ(createvars(s.token(0), s.chars(), table, &e), 37);
  SimulateMemoryShortage(2);
  EXPECT_EQ(getitvars(table, &e), 37);
  SimulateMemoryShortage(-1);
  EXPECT_EQ(GetHandleSize(table), 0);
}

TEST(UserProperties, FoundByNameApartFromCase) {
  SInt16 index = -1;
  EXPECT_EQ(findprop(nullptr, &index, pname("x")), 0);
  std::vector<uprop> props;
  for (std::string_view name : {"colour", "size"}) {
    uprop p{keyof(name), nullptr, nullptr};
    PtrToHand(name.data(), &p.name, Size(name.size()));
    props.push_back(p);
  }
  Handle list = nullptr;
  PtrToHand(props.data(), &list, Size(props.size() * sizeof(uprop)));
  EXPECT_EQ(findprop(list, &index, pname("SIZE")), 1);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(findprop(list, &index, pname("sizes")), 0);
  for (const uprop& p : props) DisposeHandle(p.name);
  DisposeHandle(list);
}

}  // namespace
