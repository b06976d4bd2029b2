// Chunk expressions as destinations: containers, ranges and the delimiters to add or delete.
#include <string>

#include "script/chunkexpr.h"
#include "tests/script/evalfixture.h"

namespace {

struct destresult {
  short err;
  SInt16 kind;
  SInt16 chunkflag;
  long start;
  long end;
  long lines;
  long items;
  long del;
};

class DestTest : public EvalTest {
 protected:
  destresult dest(std::string_view text, short create = 1, short itflag = 0) {
    tokenizedscript s(text);
    objdest d{};
    long count = 0;
    const short err = destination(nullptr, s.token(0), s.chars(), vars, &count, &d, create, itflag);
    if (err == 0) {
      // The words after the destination are the caller's.
      EXPECT_EQ(s.token(int(count))->token, 0) << text;
      EXPECT_EQ(d.value.fclass, kFredBound) << text;
    }
    return {err, d.kind, d.chunkflag, d.start, d.end, d.linestoadd, d.itemstoadd, d.delimiterstodelete};
  }
};

struct destcase {
  const char* text;
  long start;
  long end;
  long lines;
  long items;
  long del;
};

class DestCases : public DestTest, public ::testing::WithParamInterface<destcase> {};

TEST_P(DestCases, ResolveTheRange) {
  setvar("pairv", "ab\rcd");
  setvar("wl", "a b  c");
  setvar("x", "12345");
  const destcase& c = GetParam();
  const destresult r = dest(c.text);
  ASSERT_EQ(r.err, 0) << c.text;
  EXPECT_EQ(r.kind, kDestVariable);
  EXPECT_EQ(r.start, c.start) << c.text;
  EXPECT_EQ(r.end, c.end) << c.text;
  EXPECT_EQ(r.lines, c.lines) << c.text;
  EXPECT_EQ(r.items, c.items) << c.text;
  EXPECT_EQ(r.del, c.del) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Destinations, DestCases,
                         ::testing::Values(destcase{"x", 0, 5, 0, 0, 0}, destcase{"char 2 to 3 of x", 1, 3, 0, 0, 0},
                                           destcase{"line 3 of pairv", 5, 5, 1, 0, 0},
                                           destcase{"item 3 of line 4 of pairv", 5, 5, 2, 2, 0},
                                           destcase{"line 2 of pairv", 3, 5, 0, 0, -1},
                                           destcase{"line 1 of pairv", 0, 2, 0, 0, 1},
                                           destcase{"word 2 of wl", 2, 3, 0, 0, 2},
                                           destcase{"first word of wl", 0, 1, 0, 0, 1},
                                           destcase{"last char of x", 4, 5, 0, 0, 0}));

TEST_F(DestTest, ChunkOfANumberVariableReadsItsText) {
  setvar("n", "");
  tokenizedscript put("n");
  varentry entry{};
  ASSERT_EQ(findvars(put.token(0), put.chars(), vars, &entry), 0);
  longtofred(12345, reinterpret_cast<fred*>(*entry.value));
  const destresult r = dest("char 2 of n");
  ASSERT_EQ(r.err, 0);
  EXPECT_EQ(r.chunkflag, 1);
  EXPECT_EQ(r.start, 1);
  EXPECT_EQ(r.end, 2);
  EXPECT_EQ(varvalue("n"), "12345");
}

TEST_F(DestTest, VariablesAreCreatedOrRequired) {
  EXPECT_EQ(dest("fresh").err, 0);
  EXPECT_EQ(varvalue("fresh"), "");
  EXPECT_EQ(dest("other", 0).err, 45);
  mainglobals.explicitvariables = 1;
  EXPECT_EQ(dest("other2").err, 45);
  mainglobals.explicitvariables = 0;
}

TEST_F(DestTest, ErrorsOfDestinations) {
  setvar("y", "a b");
  // No `the` before an ordinal: `the` is read as a variable name.
  EXPECT_EQ(dest("the first word of y").err, 97);
  EXPECT_EQ(dest("the first word of y", 0).err, 45);
  EXPECT_EQ(dest("first word of y").err, 0);
  EXPECT_EQ(dest("empty").err, 45);
  EXPECT_EQ(dest("\"text\"").err, 45);
  EXPECT_EQ(dest("the selection").err, 52);
  EXPECT_EQ(dest("field 1").err, 11);
  EXPECT_EQ(dest("line 2 of the message").err, 11);
  EXPECT_EQ(dest("line -1 of y").err, 6);
  EXPECT_EQ(dest("line 2 y").err, 7);
  EXPECT_EQ(dest("line 2 to 3 y").err, 5);
  EXPECT_EQ(dest("line 2").err, 7);
}

TEST_F(DestTest, WithoutAVariableTableNoVariableIsADestination) {
  const Handle table = vars;
  vars = nullptr;
  struct nocase {
    const char* text;
    short create, itflag;
  };
  for (const nocase& c : {nocase{"fresh", 1, 0}, nocase{"fresh", 0, 0}, nocase{"\"text\"", 1, 1},
                          nocase{"word 2 of fresh", 1, 0}})
    EXPECT_EQ(dest(c.text, c.create, c.itflag).err, 45) << c.text;
  EXPECT_EQ(dest("field 1").err, 11) << "objects are no variables";
  vars = table;
}

TEST_F(DestTest, QuotedStringStandsForItWhenAllowed) {
  const destresult r = dest("\"text\"", 1, 1);
  EXPECT_EQ(r.err, 0);
  EXPECT_EQ(varvalue("it"), "");
}

TEST_F(DestTest, MessageBoxAndSelectionBorrowTheirTexts) {
  static Handle box = nullptr;
  PtrToHand("hello world", &box, 11);
  evalhooks.messageboxtext = [] { return box; };
  evalhooks.editedfield = [](Handle* text, long* start, long* end) -> short {
    *text = box;
    *start = 6;
    *end = 11;
    return 1;
  };
  tokenizedscript s("word 2 of msg box");
  objdest d{};
  long count = 0;
  ASSERT_EQ(destination(nullptr, s.token(0), s.chars(), vars, &count, &d, 1, 0), 0);
  EXPECT_EQ(d.kind, kDestMessageBox);
  EXPECT_EQ(d.value.fclass, kFredBorrowed);
  EXPECT_EQ(d.value.texthand, box);
  EXPECT_EQ(d.start, 6);
  EXPECT_EQ(d.end, 11);
  EXPECT_EQ(count, 5);
  disposfred(&d.value);
  EXPECT_NE(GetHandleSize(box), 0);  // releasing a borrowed text leaves it alone
  EXPECT_EQ(eval("the selection").text, "world");
  EXPECT_EQ(eval("msg & \"!\"").text, "hello world!");
  tokenizedscript sel("the selection");
  ASSERT_EQ(destination(nullptr, sel.token(0), sel.chars(), vars, &count, &d, 1, 0), 0);
  EXPECT_EQ(d.kind, kDestSelection);
  EXPECT_EQ(count, 2);
  DisposeHandle(box);
  box = nullptr;
}

}  // namespace
