// One-argument functions.
#include "funfixture.h"
#include "platform/core/clock.h"
#include "values/variables.h"

namespace {

using OneArg = FunTest;

TEST_F(OneArg, Conversions) {
  struct { const char* expr; const char* text; } cases[] = {
      {"digest(\"\")", "d41d8cd98f00b204e9800998ecf8427e"},
      {"digest(\"abc\")", "900150983cd24fb0d6963f7d28e17f72"},
      {"encode(\"ab\")", "YWI="},
      {"encode(\"abc\")", "YWJj"},
      {"encode(\"\")", ""},
      {"decode(\"YWI=\")", "ab"},
      {"decode(\"  YWJj!ignored\")", "abc"},
      {"numToChar(321)", "A"},
      {"numToChar(66)", "B"},
      {"charToNum(\"A\")", "65"},
      {"charToNum(\"\")", "0"},
      {"stringToHex(\"AB\" & numToChar(255))", "4142FF"},
      {"hexToString(\"4 1 4 2\")", "AB"},
      {"hexToString(\"6162\")", "ab"},
      {"hexToString(\"414\")", "A"},
      {"hexToString(\"4\")", ""},
      {"lower(\"AbC\")", "abc"},
      {"upper(\"aBc1\")", "ABC1"},
      {"title(\"the  end\")", "The  end"},
      {"title(\"hello  world\")", "Hello  world"},
      {"title(\"hELLO wORLD\")", "Hello World"},
      {"length(\"abcd\")", "4"},
      {"length(\"\")", "0"},
      {"isNumber(\"12.5\")", "true"},
      {"isNumber(\"x\")", "false"},
      {"isNumber(\"\")", "false"},
      {"isReservedWord(\"put\")", "true"},
      {"isReservedWord(\"__x\")", "true"},
      {"isReservedWord(\"9x\")", "true"},
      {"isReservedWord(\"zebra\")", "false"},
      {"isReservedWord(\"\")", "false"},
      {"urlEncode(\"a b/c\")", "a%20b%2Fc"},
      {"urlEncode(\"x\" & numToChar(34) & \"!*'()\")", "x%22%21%2A%27%28%29"},
      {"urlDecode(\"a%20b%2Fc\")", "a b/c"},
      {"urlDecode(\"%C3%A9\")", "\x8e"},
      {"midiNameToNum(\"acoustic grand piano\")", "1"},
      {"midiNameToNum(\"no such instrument\")", "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(text(c.expr), c.text) << c.expr;
}

// A parenthesised operand is the operand alone, in every form, however the expression goes on
// after it; one left open answers 88.
TEST_F(OneArg, ParenthesisedOperandsEndAtTheirParenthesis) {
  struct { const char* expr; const char* text; } cases[] = {
      {"the length of (12 * 12)", "3"},
      {"length((1 + 2) * 10)", "2"},
      {"the length of (1 + 2) + 1", "2"},
      {"length of (\"abc\") & \"x\"", "3x"},
      {"the abs of (2 - 5) * 2", "6"},
      {"abs(-(2 - 5)) ^ 2", "9"},
  };
  for (const auto& c : cases) EXPECT_EQ(text(c.expr), c.text) << c.expr;
  for (const char* open : {"the length of (1 + 2", "the abs of (2", "length of ((3) + 1"}) {
    EXPECT_EQ(error(open), 88) << open;
  }
}

TEST_F(OneArg, ErrorsOfTheFamily) {
  EXPECT_EQ(error("hexToString(\"41G\")"), 209);
  EXPECT_EQ(error("random(-1)"), 2);
  EXPECT_EQ(error("param(-1)"), 2);
  EXPECT_EQ(error("audioTrackInfo(1)"), 124);
  EXPECT_EQ(error("numToChar(\"x\")"), 13);
  EXPECT_EQ(error("midiNumToName(1)"), 118);
  EXPECT_EQ(error("supportsExclusiveFileAccess(\"\")"), 186);
}

TEST_F(OneArg, InvalidEscapesLeaveTheTextAndSayWhy) {
  EXPECT_EQ(text("urlDecode(\"50%zz\")"), "50%zz");
  EXPECT_EQ(text("the result"), "invalid URL escape");
  EXPECT_EQ(text("urlDecode(\"%4\")"), "%4");
}

TEST_F(OneArg, OperandIsACopy) {
  setvar("v", "abc");
  EXPECT_EQ(text("upper(v)"), "ABC");
  EXPECT_EQ(varvalue("v"), "abc");
}

// isNumber and isReservedWord of a variable read its text where it is once its token names the
// variable: the answers match the first round's, and the variable keeps its text in its handle.
TEST_F(OneArg, PredicatesReadAVariableInPlace) {
  setvar("v", "12.5");
  setvar("w", "put");
  const fred before = *reinterpret_cast<fred*>(*reinterpret_cast<varentry*>(*vars)[0].value);
  tokenizedscript s("isNumber(v) & isReservedWord(w) & isNumber(w)");
  for (int round = 0; round < 2; ++round) {
    fred value{};
    long count = 0;
    ASSERT_EQ(expression(nullptr, s.token(0), s.chars(), vars, &count, &value), 0) << round;
    EXPECT_EQ(valuetext(value), "truetruefalse") << round;
    disposfred(&value);
  }
  const fred after = *reinterpret_cast<fred*>(*reinterpret_cast<varentry*>(*vars)[0].value);
  EXPECT_EQ(after.format, kFredHand);
  EXPECT_EQ(after.texthand, before.texthand);
  EXPECT_EQ(varvalue("v"), "12.5");
  EXPECT_EQ(varvalue("w"), "put");
}

TEST_F(OneArg, Random) {
  EXPECT_EQ(text("random(0)"), "1");
  EXPECT_EQ(text("random(1)"), "1");
  for (int i = 0; i < 50; ++i) {
    const int n = std::stoi(text("random(6)"));
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 6);
  }
}

TEST_F(OneArg, Value) {
  setvar("x", "4");
  EXPECT_EQ(text("value(\"1+2\")"), "3");
  EXPECT_EQ(text("value(\"1+2 x\")"), "1+2 x");
  EXPECT_EQ(text("value(\"x * 2\")"), "8");
  EXPECT_EQ(text("value(\"\")"), "");
  EXPECT_EQ(direct("value(\"1/\")").err, 16);
}

TEST_F(OneArg, Param) {
  // The handler's table: the message name at position 0, then two parameters.
  auto add = [&](const char* name, const char* content, SInt16 position) {
    setvar(name, content);
    reinterpret_cast<varentry*>(*vars)[GetHandleSize(vars) / Size(sizeof(varentry)) - 1].state = position;
  };
  add("msg", "doit", 0);
  add("a", "first", 1);
  add("b", "second", 2);
  EXPECT_EQ(text("param(0)"), "doit");
  EXPECT_EQ(text("param(2)"), "second");
  EXPECT_EQ(text("param(5)"), "");
}

TEST_F(OneArg, Paths) {
  EXPECT_EQ(text("hfsToPosix(\"Disk:Users:me\")").front(), '/');
  EXPECT_EQ(text("posixToHFS(hfsToPosix(\"Disk:Users:me\"))"), "Disk:Users:me");
}

TEST_F(OneArg, ExclusiveFileAccess) {
  // A bare name is a volume; no volume of this system reports exclusive locks.
  EXPECT_EQ(text("supportsExclusiveFileAccess(\"Disk\")"), "false");
  EXPECT_EQ(error("supportsExclusiveFileAccess(\"Disk:no such folder:no such file\")"), 186);
}

// With no window open there is no current card or project to resolve the operand against (the
// golden script objectrefs reads them of a project on disk).
TEST_F(OneArg, ObjectOperandsWithoutAnOpenWindow) {
  EXPECT_EQ(error("the projectPath of this card"), 62);
  EXPECT_EQ(error("isControl(button 1)"), 51);
}

}  // namespace
