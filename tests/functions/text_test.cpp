// replace, merge and errorText.
#include "commands/mergefunctions.h"
#include "funfixture.h"
#include "platform/core/pstring.h"
#include "platform/gui/paramtext.h"

namespace {

using Texts = FunTest;

TEST_F(Texts, Replace) {
  struct { const char* expr; const char* text; } cases[] = {
      {"replace(\"abcabc\", \"b\", \"bb\")", "abbcabbc"},
      {"replace(\"abcabc\", \"b\", \"x\", 0, 1)", "axcabc"},
      {"replace(\"abcabc\", \"b\", \"x\", 0, 0)", "axcaxc"},
      {"replace(\"abcabc\", \"b\", \"x\", 2)", "abcaxc"},
      {"replace(\"abc\", \"\", \"x\")", "abc"},
      {"replace(\"abc\", \"B\", \"x\")", "abc"},
      // A start past the end is taken as the last byte.
      {"replace(\"abc\", \"c\", \"x\", 99)", "abx"},
      {"replace(\"abc\", \"bc\", \"x\", 99)", "abc"},
      {"replace(\"aaa\", \"a\", \"\")", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(text(c.expr), c.text) << c.expr;
}

TEST_F(Texts, ReplaceErrors) {
  EXPECT_EQ(error("replace(\"abc\" \"b\", \"x\")"), 39);
  EXPECT_EQ(error("replace(\"abc\", \"b\")"), 39);
  EXPECT_EQ(error("replace(\"abc\", \"b\", \"x\", \"y\")"), 13);
  EXPECT_EQ(direct("replace(\"abc\", \"b\", \"x\", 1, 1, 1)").err, 88);
  EXPECT_EQ(direct("the replace of 1").err, 49);
}

TEST_F(Texts, Merge) {
  setvar("x", "7");
  struct { const char* expr; const char* text; } cases[] = {
      {"merge(\"[[1+1]]\")", "2"},
      {"merge(\"a[[1+1]]b\")", "a2b"},
      {"merge(\"[[[[1+1]]*2]]\")", "4"},
      {"merge(\"[[x y]]\")", "[?x y?]"},
      {"merge(\"[[x]] and [[x*2]]\")", "7 and 14"},
      {"merge(\"unbalanced [[1+1\")", "unbalanced [[1+1"},
      {"merge(\"say `hi`\")", "say \"hi\""},
      {"merge(\"[[`a` & `b`]]\")", "ab"},
      {"merge(\"plain\")", "plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(text(c.expr), c.text) << c.expr;
}

TEST_F(Texts, MergeOfDeepNestingStopsWithoutCrashing) {
  std::string deep(400000, '[');
  setvar("deep", deep);
  const evalresult r = eval("merge(deep)");
  EXPECT_EQ(r.err, 0);
  EXPECT_EQ(r.text.size(), deep.size());
}

TEST_F(Texts, ErrorText) {
  EXPECT_EQ(text("errorText(5)"), "Expected \"of\".");
  EXPECT_EQ(text("the errorText of 41"), "Not a function.");
  EXPECT_EQ(text("errorText of 40 + 1"), "Not a function.");
  EXPECT_EQ(text("errorText(65536 + 5)"), "Expected \"of\".");
  EXPECT_EQ(text("errorText(30000)"), "");
  EXPECT_EQ(error("the errorText 5"), 5);
  EXPECT_EQ(direct("errorText(5").err, 88);
}

TEST_F(Texts, ErrorTextParameters) {
  Str255 a, b, c, d;
  SetPascal(a, "Bob");
  SetPascal(b, "one");
  SetPascal(c, "");
  SetPascal(d, "three");
  ParamText(a, b, c, d);
  struct { const char* entry; const char* text; } cases[] = {
      {"^0 said ^1", "Bob said one"}, {"[^2][^3]", "[][three]"}, {"a^xb", "ab"}, {"end^", "end"}, {"^^0", "0"},
  };
  for (const auto& k : cases) {
    Str255 entry;
    SetPascal(entry, k.entry);
    EXPECT_EQ(fillparamtexts(entry), k.text) << k.entry;
  }
  ParamText(nullptr, b, nullptr, nullptr);
  Str255 entry;
  SetPascal(entry, "^0");
  EXPECT_EQ(fillparamtexts(entry), "Bob");
}

}  // namespace
