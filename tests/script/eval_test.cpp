// The evaluator: operators, precedence, operand forms, chunk sources, errors and stack depth.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "script/numberoperators.h"
#include "script/operators.h"
#include "script/tokens.h"
#include "tests/script/evalfixture.h"

namespace {

struct evalcase {
  const char* text;
  short err;
  const char* value;  // when err is 0
};

class EvalCases : public EvalTest, public ::testing::WithParamInterface<evalcase> {};

TEST_P(EvalCases, GiveValueOrError) {
  setvar("x", "2");
  setvar("y", "maybe");
  setvar("lines", "l1\rl2\rl3");
  setvar("sixl", "1\r2\r3\r4\r5\r6");
  setvar("pair", "a\rb");
  const evalcase& c = GetParam();
  const evalresult r = eval(c.text);
  EXPECT_EQ(r.err, c.err) << c.text;
  if (c.err == 0) {
    EXPECT_EQ(r.text, c.value) << c.text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Operators, EvalCases,
    ::testing::Values(
        evalcase{"2+3*4", 0, "14"}, evalcase{"2^3^2", 0, "512"}, evalcase{"-2^2", 0, "4"},
        evalcase{"10-4-3", 0, "3"}, evalcase{"(2+3)*4", 0, "20"}, evalcase{"7 div -2", 0, "-3"},
        evalcase{"-7 mod 3", 0, "-1"}, evalcase{"0.1 + 0.2", 0, "0.3"}, evalcase{"0.1 + 0.2 = 0.3", 0, "true"},
        evalcase{"x * x + 1", 0, "5"}, evalcase{"2 * 3 - 4 / 2 ^ 2", 0, "5"}, evalcase{"1 + 2 & 3", 0, "33"},
        evalcase{"\"ABC\" = \"abc\"", 0, "true"}, evalcase{"\"ABC\" <> \"abc\"", 0, "false"},
        evalcase{"\"ABC\" is not \"abd\"", 0, "true"}, evalcase{"\"5.0\" = 5", 0, "true"},
        evalcase{"empty = 0", 0, "false"}, evalcase{"\"abc\" < \"abd\"", 0, "true"},
        evalcase{"\"10\" < \"9\"", 0, "false"}, evalcase{"\"\" < \"a\"", 0, "true"}, evalcase{"3 >= 3", 0, "true"},
        evalcase{"\"Hello\" contains \"ELL\"", 0, "true"}, evalcase{"\"a\" is in \"cat\"", 0, "true"},
        evalcase{"\"a\" is not in \"cat\"", 0, "false"}, evalcase{"\"abc\" starts with \"\"", 0, "false"},
        evalcase{"\"\" starts with \"\"", 0, "true"}, evalcase{"\"ABc\" starts with \"ab\"", 0, "true"},
        evalcase{"\"ab\" ends with \"xab\"", 0, "false"}, evalcase{"\"xab\" ends with \"AB\"", 0, "true"},
        evalcase{"\"5,5\" is within \"0,0,10,10\"", 0, "true"}, evalcase{"\"10,10\" is within \"0,0,10,10\"", 0, "false"},
        evalcase{"\"10,10\" is not within \"0,0,10,10\"", 0, "true"}, evalcase{"\"5\" is within \"0,0,10,10\"", 3, ""},
        evalcase{"\"a\" & \"b\"", 0, "ab"}, evalcase{"\"a\" && \"b\"", 0, "a b"},
        evalcase{"true and false or true", 0, "true"}, evalcase{"not true", 0, "false"},
        evalcase{"true or y", 15, ""}, evalcase{"(1", 88, ""},
        evalcase{"1 + (2", 88, ""}, evalcase{"1 + nosuchword", 16, ""},
        evalcase{"bad()", 77, ""}, evalcase{"g() & g()", 0, "GG"}, evalcase{"g(1, (2)", 8, ""},
        // Calls and variables as operands of chains, first, inside and last, and calls that fail there.
        evalcase{"g() & x & g()", 0, "G2G"}, evalcase{"x & g() & x", 0, "2G2"}, evalcase{"f() and x = 2", 0, "true"},
        evalcase{"x & bad()", 77, ""}, evalcase{"bad() & x", 77, ""}, evalcase{"x & g(1", 8, ""},
        evalcase{"g(1 & x", 8, ""}));

INSTANTIATE_TEST_SUITE_P(
    Chunks, EvalCases,
    ::testing::Values(
        evalcase{"char 2 to 4 of \"abcdef\"", 0, "bcd"}, evalcase{"char 5 to 3 of \"abcdef\"", 0, ""},
        evalcase{"char 9 of \"abc\"", 0, ""}, evalcase{"char 0 of \"abc\"", 0, ""},
        evalcase{"the middle item of \"a,b,c,d\"", 0, "c"}, evalcase{"middle item of \"a,b,c,d\"", 0, "c"},
        evalcase{"the last line of empty", 0, ""}, evalcase{"the last item of \"a,b,\"", 0, "b"},
        evalcase{"line 5 to 3 of sixl", 0, "5"}, evalcase{"line 3 of pair", 0, ""},
        evalcase{"item 2 of \"a,b,c\" & \"x\"", 0, "bx"},
        evalcase{"word 1 of word 3 of \"a b c d\"", 0, "c"}, evalcase{"char 2 of line 2 of lines", 0, "2"},
        evalcase{"line 2 of char 2 of lines", 0, "2"}, evalcase{"char x of \"abc\"", 0, "b"},
        evalcase{"char x + 1 of \"abc\"", 0, "c"}, evalcase{"char -1 of \"abc\"", 6, ""},
        evalcase{"line 2 \"x\"", 7, ""}, evalcase{"line 2 to 3 \"x\"", 5, ""}, evalcase{"first \"x\"", 0, "first"},
        evalcase{"first line \"x\"", 5, ""},
        evalcase{"1 & char 1 of nosuchword", 16, ""}, evalcase{"offset(\"b\",\"abcb\")", 0, "2"},
        evalcase{"offset(\"b\",\"abcb\",2)", 0, "2"}, evalcase{"offset(\"b\",\"abcb\",-5)", 0, "2"},
        evalcase{"offset(\"b\",\"abcb\",99)", 0, "0"}, evalcase{"offset(\"B\",\"abcb\") + 1", 0, "3"},
        evalcase{"lineOffset(\"l3\", lines)", 0, "3"}, evalcase{"lineOffset(\"l3\", lines, 1)", 0, "2"},
        evalcase{"lineOffset(\"l3\", lines, 5)", 0, "0"}, evalcase{"offset(\"b\")", 39, ""},
        evalcase{"offset(\"l2\", lines) & lines", 0, "4l1\rl2\rl3"},
        evalcase{"offset(x, sixl) + offset(\"b\", pair, 1)", 0, "5"}, evalcase{"offset(\"a\", nosuchword)", 0, "0"}));

TEST_F(EvalTest, QuotesInsideWordsAreOneWord) {
  setvar("q", "a \"b c\" d");
  EXPECT_EQ(eval("word 2 of q").text, "\"b c\"");
}

TEST_F(EvalTest, EveryOperandIsEvaluatedBeforeAnyOperator) {
  const evalresult r = eval("false and f()");
  EXPECT_EQ(r.err, 0);
  EXPECT_EQ(r.text, "false");
  ASSERT_EQ(sentcalls().size(), 1u);
  EXPECT_EQ(sentcalls()[0], "f");
  // An error in a later operand fails the whole expression even when the left side decides it.
  EXPECT_EQ(eval("true or bad()").err, 77);
}

TEST_F(EvalTest, InternationalOrderingIgnoresDiacriticsFirst) {
  // e with acute accent (Mac Roman 0x8E) sorts as an e, before f, not by its byte.
  mainglobals.intlcompare = 1;
  EXPECT_EQ(eval("\"\x8E\" < \"f\"").text, "true");
  EXPECT_EQ(eval("\"abc\" < \"ABD\"").text, "true");
  mainglobals.intlcompare = 0;
}

TEST_F(EvalTest, LoneWordBecomesItsText) {
  const UInt16 before = mainglobals.unquotedwords;
  evalresult r = eval("hello");
  EXPECT_EQ(r.err, 0);
  EXPECT_EQ(r.text, "hello");
  EXPECT_EQ(mainglobals.unquotedwords, before + 1);
  r = eval("hello + 1");
  EXPECT_EQ(r.err, 0);
  EXPECT_EQ(r.text, "hello");
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(eval("1 + hello").err, 16);
}

TEST_F(EvalTest, ExpressionAtTheEndOfALineGives3) {
  tokenizedscript s("1");
  fred value{};
  long count = 0;
  ASSERT_EQ(s.token(1)->token, 0);
  EXPECT_EQ(expression(nullptr, s.token(1), s.chars(), vars, &count, &value), 3);
}

TEST_F(EvalTest, NumberLiteralIsReadAsWrittenOnce) {
  tokenizedscript s("007");
  for (const char* expected : {"007", "7"}) {
    fred value{};
    long count = 0;
    ASSERT_EQ(expression(nullptr, s.token(0), s.chars(), vars, &count, &value), 0);
    EXPECT_EQ(valuetext(value), expected);
    disposfred(&value);
  }
}

TEST_F(EvalTest, VariablesAreCopiedNeverChanged) {
  setvar("x", "2");
  EXPECT_EQ(eval("x & \"0\"").text, "20");
  EXPECT_EQ(varvalue("x"), "2");
}

// A join's result is text in a handle whatever its operands are (numbers, truth values, inline
// texts): the form decides, for one, which error a later arithmetic on it gives.
TEST_F(EvalTest, JoinsGiveTextInAHandle) {
  setvar("x", "2");
  const std::pair<const char*, const char*> cases[] = {
      {"1 & 2", "12"},          {"x && 2.5", "2 2.5"},   {"(1 = 1) & \"!\"", "true!"}, {"\"\" & \"\"", ""},
      {"3 && \"\" && 4", "3  4"}, {"-7 & x & x", "-722"}, {"1/3 & \"\"", "0.333333"},
  };
  for (const auto& [text, expected] : cases) {
    tokenizedscript s(text);
    fred value{};
    long count = 0;
    ASSERT_EQ(expression(nullptr, s.token(0), s.chars(), vars, &count, &value), 0) << text;
    EXPECT_EQ(value.format, kFredHand) << text;
    EXPECT_EQ(valuetext(value), expected) << text;
    disposfred(&value);
  }
}

// Chains of several operators over texts in handles release every operand they made, whether
// they answer or fail: the result is the only handle left.
TEST_F(EvalTest, OperatorChainsLeaveOnlyTheirResult) {
  const std::string longtext(40, 'a');
  setvar("t", longtext);
  setvar("n", std::string(38, ' ') + "12");
  const std::pair<const char*, short> cases[] = {
      {"t & t & t", 0},          {"t && \"x\" & t", 0}, {"n + 1 * n - 2", 0}, {"t contains \"a\" and t is t", 0},
      {"n & t & n + 1", 0},      {"t + 1 + 2", 12},       {"n + 1 + t", 12},    {"t & t & (1 +)", 13},
  };
  for (const auto& [text, err] : cases) {
    tokenizedscript s(text);
    const long handles = LiveHandleCount();
    fred value{};
    long count = 0;
    const short answered = expression(nullptr, s.token(0), s.chars(), vars, &count, &value);
    EXPECT_EQ(answered == 0, err == 0) << text << " " << answered;
    if (answered == 0) disposfred(&value);
    EXPECT_EQ(LiveHandleCount(), handles) << text;
    EXPECT_EQ(mainglobals.exprdepth, -1) << text;
  }
}

TEST_F(EvalTest, DivisionByZeroIsNoError) {
  tokenizedscript s("1/0");
  fred value{};
  long count = 0;
  ASSERT_EQ(expression(nullptr, s.token(0), s.chars(), vars, &count, &value), 0);
  EXPECT_TRUE(std::isinf(value.real));
  disposfred(&value);
}

TEST_F(EvalTest, FastPathIsUnrounded) {
  tokenizedscript s("0.1 + 0.2");
  fred value{};
  long count = 0;
  ASSERT_EQ(miniexpression(nullptr, s.token(0), s.chars(), vars, &count, &value), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(value.format, kFredDouble);
  EXPECT_EQ(value.real, 0.1 + 0.2);
  disposfred(&value);
  tokenizedscript other("1 & 2");
  EXPECT_EQ(miniexpression(nullptr, other.token(0), other.chars(), vars, &count, &value), 1);
}

// A fractional result is rounded to 15 decimals exactly as reading back its printf text rounds
// it: ties, values just beside a tie, tiny and negative values that round to zero, large ones.
TEST(ArithmeticRounding, RoundsAsReadingBackThePrintfText) {
  auto printfround = [](double r) {
    char text[400];
    std::snprintf(text, sizeof text, "%15.15f", r);
    return std::strtod(text, nullptr);
  };
  std::vector<double> values = {0.1 + 0.2, 1.0 / 3, -2.0 / 3, 0.5e-15, 0.49999999999999994e-15, -0.5e-15, 1e-16,
                                -1e-16, 0.0000000000000015, 2.675, 1234567.000000000465, 4503599627370495.5,
                                -4503599627370495.5, 123456789.123456789, 0.999999999999999944, 5e-324};
  std::mt19937_64 random(110);
  for (int i = 0; i < 20000; ++i) {
    const double scale = std::ldexp(1.0, int(random() % 110) - 60);
    values.push_back((double(random() >> 11) / double(1ull << 53) - 0.5) * scale);
  }
  for (const double r : values) {
    const double rounded = roundfraction(r);
    EXPECT_EQ(rounded, printfround(r)) << std::hexfloat << r;
    EXPECT_EQ(std::signbit(rounded), std::signbit(printfround(r))) << std::hexfloat << r;
  }
}

// A result is kept as it is when it has no fraction to round (whole, at or past 2^52, past the
// 64-bit range, infinite or not a number) and rounded otherwise, by whichever test tells it.
TEST(ArithmeticRounding, KeepsWhatHasNoFractionToRound) {
  const double inf = HUGE_VAL;
  const double nan = std::nan("");
  for (const double r : {0.0, -0.0, 1.0, -7.0, 0x1p52, 0x1p52 + 1, -0x1p52 - 2, 0x1p53 + 2, 0x1p63, -0x1p63,
                         0x1p64, -0x1p70, 1e300, -1e300, inf, -inf, 9007199254740991.0, 4503599627370495.5,
                         -4503599627370495.5, 0.1 + 0.2, -1.0 / 3, 5e-324}) {
    const bool kept = !std::isfinite(r) || std::fabs(r) >= 0x1p52 || std::trunc(r) == r;
    const double expected = kept ? r : roundfraction(r);
    EXPECT_EQ(roundresult(r), expected) << std::hexfloat << r;
    EXPECT_EQ(std::signbit(roundresult(r)), std::signbit(expected)) << std::hexfloat << r;
  }
  EXPECT_TRUE(std::isnan(roundresult(nan)));
}

TEST_F(EvalTest, SlotStackOverflowGives111AndRestoresDepth) {
  std::string text;
  for (int i = 0; i < 101; ++i) text += "1+(";
  text += "1";
  text += std::string(101, ')');
  mainglobals.exprdepth = -1;
  EXPECT_EQ(eval(text).err, 111);
  EXPECT_EQ(mainglobals.exprdepth, -1);
  // Within the limit the same shape evaluates.
  std::string shallow;
  for (int i = 0; i < 40; ++i) shallow += "1+(";
  shallow += "1" + std::string(40, ')');
  EXPECT_EQ(eval(shallow).text, "41");
}

// Both texts read twice (the first reading keeps the numbers in their tokens and makes the words
// variable tokens, which is how the plain paths find them) leave the same record, the enclosed
// one `parentheses` tokens longer.
void expectsamereadings(Handle vars, const std::string& plain, const std::string& enclosed, long parentheses) {
  auto secondreading = [&](const std::string& written, fred* value, long* used) {
    tokenizedscript s(written);
    for (int reading = 0; reading < 2; ++reading) {
      if (reading > 0) disposfred(value);
      ASSERT_EQ(expression(nullptr, s.token(0), s.chars(), vars, used, value), 0) << written;
    }
  };
  fred a{};
  fred b{};
  long plainused = 0;
  long enclosedused = 0;
  secondreading(plain, &a, &plainused);
  secondreading(enclosed, &b, &enclosedused);
  EXPECT_EQ(plainused + parentheses, enclosedused) << plain;
  EXPECT_EQ(a.fclass, b.fclass) << plain;
  EXPECT_EQ(a.format, b.format) << plain;
  // Only the field of the value's format is read: the other may hold what an operand left there.
  if (a.format == kFredLong) EXPECT_EQ(a.number, b.number) << plain;
  if (a.format == kFredDouble) EXPECT_EQ(std::memcmp(&a.real, &b.real, sizeof a.real), 0) << plain;
  EXPECT_EQ(a.texthand == nullptr, b.texthand == nullptr) << plain;
  EXPECT_EQ(valuetext(a), valuetext(b)) << plain;
  disposfred(&a);
  disposfred(&b);
}

// The variables the plain operand tests read, in every form a number is held: i an integer, r a
// real, nan not a number, spare an integer with a spare handle and t a text.
class PlainOperandTest : public EvalTest {
 protected:
  void SetUp() override {
    EvalTest::SetUp();
    setrecord("i", [](fred* f) { longtofred(7, f); });
    setrecord("r", [](fred* f) { doubletofred(2.5, f); });
    setrecord("nan", [](fred* f) { doubletofred(std::nan(""), f); });
    setrecord("spare", [](fred* f) {
      longtofred(3, f);
      f->texthand = NewHandle(4);
    });
    setvar("t", "12");
  }
  template <typename Fill>
  void setrecord(std::string_view name, Fill fill) {
    setvar(name, "");
    tokenizedscript s(name);
    varentry entry{};
    ASSERT_EQ(findvars(s.token(0), s.chars(), vars, &entry), 0);
    // A number put into a variable holds no text handle; the empty text's handle would keep the
    // record off the plain paths.
    fred* record = reinterpret_cast<fred*>(*entry.value);
    DisposeHandle(record->texthand);
    record->texthand = nullptr;
    fill(record);
  }
};

// A right operand of one number or variable token is read in place; in parentheses it takes the
// operator path. Both leave the same record, whatever form the variables hold.
TEST_F(PlainOperandTest, PlainRightOperandsLeaveWhatTheOperatorPathLeaves) {
  const long handles = LiveHandleCount();
  for (const char* text : {"i - 1", "i + r", "r * i", "i / 3", "i div 2", "i mod 4", "r ^ 2", "i < 8", "r >= r",
                           "nan < 1", "1 > nan", "2 <= i", "r - spare", "spare - r", "t - i", "i - t", "i & 1",
                           "i = 7", "i is not r", "0.1 + 0.2", "1 / 0"}) {
    const std::string plain = text;
    const size_t cut = plain.rfind(' ');
    expectsamereadings(vars, plain, plain.substr(0, cut + 1) + "(" + plain.substr(cut + 1) + ")", 2);
  }
  EXPECT_EQ(LiveHandleCount(), handles);
}

// Chains of arithmetic over plain operands are applied in place; with every operand after the
// first in parentheses they take the operator path: both leave the same record, by the same
// precedence and rounding, and a chain with any other operand or operator is read as before.
TEST_F(PlainOperandTest, PlainChainsLeaveWhatTheOperatorPathLeaves) {
  const long handles = LiveHandleCount();
  for (const char* text :
       {"i + r * 2", "2 * 3 - 4 / 2 ^ 2", "2 ^ 3 ^ 2", "i - 4 - 3", "i div 2 * 3 mod 4", "0.1 + 0.2 * 1 - 0.3",
        "1 / 0 - 1 / 0", "nan + 1 * 2", "r ^ i ^ 0.5 / 3", "i + 1 + 2 + 3 + 4 + 5 + 6", "i + 1 + 2 + 3 + 4 + 5 + 6 + 7",
        "i + spare * 2", "i + t * 2", "i * 2 < 15", "i + 2 & 3", "1 + 2 * 3 + nan", "i - 2 ^ 3 * 2 + 1",
        "2 * i ^ 2 ^ 0.5 - 1", "i mod 4 + r div 2 - 3 * 2 / 4", "1 - 2 * 3 * 4 - 5", "i * i + r * r ^ 2",
        "i + 2 ^ t", "i - 3 * 2 ^ 2 = 3", "i * r + 2", "i / 4 / 2", "i - r mod 3", "i div 3 - r", "i * 2 ^ 2",
        "2 ^ i * 3", "0.1 * 3 + 0.2", "i + 1 - 0.7", "i - r - 1", "r / 3 * 3", "i + 0.1 * t", "8 / 4 / 2", "10 - 3 - 2"}) {
    std::string enclosed;
    long parentheses = 0;
    std::string_view rest = text;
    for (bool first = true; !rest.empty(); first = false) {
      const size_t cut = rest.find(' ');
      const std::string_view word = rest.substr(0, cut);
      const bool operand = word.find_first_not_of("0123456789.") == std::string_view::npos ||
                           word == "i" || word == "r" || word == "t" || word == "nan" || word == "spare";
      if (operand && !first) {
        enclosed += "(" + std::string(word) + ")";
        parentheses += 2;
      } else {
        enclosed += word;
      }
      rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
      if (!rest.empty()) enclosed += ' ';
    }
    expectsamereadings(vars, text, enclosed, parentheses);
  }
  EXPECT_EQ(LiveHandleCount(), handles);
}

// The plain operators, which the plain paths and a single operator over numbers take, answer as
// the general ones do for every number form, operator and special value.
TEST(PlainOperators, AnswerAsOperateDoes) {
  auto number = [](double v, bool integer) {
    fred f{};
    f.fclass = kFredTemp;
    if (integer) {
      longtofred(SInt32(v), &f);
    } else {
      doubletofred(v, &f);
    }
    return f;
  };
  const std::vector<fred> operands = {number(7, true),     number(0, true),      number(-3, true),
                                      number(2.5, false),  number(-0.0, false),  number(0.1, false),
                                      number(1e300, false), number(std::nan(""), false),
                                      number(HUGE_VAL, false)};
  for (const SInt16 op : {tkplus, tkminus, tkmult, tkdivide, tkpower, tkdiv, tkmod, tklessthan, tkgreaterthan,
                          tklessequal, tkgreaterequal}) {
    for (const fred& left : operands) {
      for (const fred& right : operands) {
        fred general = left;
        fred operand = right;
        ASSERT_EQ(operate(&general, op, &operand), 0);
        fred plain = left;
        double y = 0;
        ASSERT_TRUE(heldnumber(&right, &y));
        ASSERT_TRUE(operateplain(&plain, op, y));
        const std::string what = std::to_string(op) + ": " + valuetext(left) + ", " + valuetext(right);
        EXPECT_EQ(plain.format, general.format) << what;
        EXPECT_EQ(plain.number, general.number) << what;
        EXPECT_EQ(std::memcmp(&plain.real, &general.real, sizeof plain.real), 0) << what;
      }
    }
  }
}

TEST_F(EvalTest, ChunkNumbersKeptInTheirTokensReadAsTheirExpressions) {
  setvar("t", "a,b,c,d,e");
  const long handles = LiveHandleCount();
  for (const char* number : {"1", "2", "5", "9", "007", "2.0", "2.9", "0", "0.5", "2147483648", "99999999999"}) {
    const std::string n = number;
    for (const std::string& form : {"item " + n + " of t", "item " + n + " to 4 of t", "item 2 to " + n + " of t",
                                    "char " + n + " of item 3 to " + n + " of t"}) {
      std::string enclosed = form;
      long parentheses = 0;
      for (size_t at = enclosed.find(n); at != std::string::npos; at = enclosed.find(n, at + n.size() + 2)) {
        enclosed.replace(at, n.size(), "(" + n + ")");
        parentheses += 2;
      }
      // The first reading keeps the number in its token; the second reads it from there.
      tokenizedscript kept(form);
      tokenizedscript general(enclosed);
      for (int reading = 0; reading < 2; ++reading) {
        fred a{};
        fred b{};
        long used = 0;
        long enclosedused = 0;
        const short err = expression(nullptr, kept.token(0), kept.chars(), vars, &used, &a);
        ASSERT_EQ(err, expression(nullptr, general.token(0), general.chars(), vars, &enclosedused, &b)) << form;
        if (err == 0) {
          EXPECT_EQ(valuetext(a), valuetext(b)) << form;
          EXPECT_EQ(used + parentheses, enclosedused) << form;
        }
        disposfred(&a);
        disposfred(&b);
      }
    }
  }
  EXPECT_EQ(LiveHandleCount(), handles);
}

// The slots an operator would take are counted on the plain paths too: each text is read once to
// keep its numbers in their tokens, then above the depth.
TEST_F(EvalTest, APlainOperandStopsAtTheSlotLimitAsAnyOperand) {
  for (const auto& [text, depth, err] : {std::tuple{"1 - 1", 96, 0}, std::tuple{"1 - 1", 97, 111},
                                         std::tuple{"1 - 1", 98, 111}, std::tuple{"1 - 1 * 1", 94, 0},
                                         std::tuple{"1 - 1 * 1", 95, 111}, std::tuple{"1 - 1 * 1 + 1", 92, 0},
                                         std::tuple{"1 - 1 * 1 + 1", 93, 111}}) {
    tokenizedscript s(text);
    for (const int above : {-1, depth}) {
      mainglobals.exprdepth = SInt16(above);
      fred value{};
      long used = 0;
      const short result = expression(nullptr, s.token(0), s.chars(), vars, &used, &value);
      mainglobals.exprdepth = -1;
      disposfred(&value);
      EXPECT_EQ(result, above < 0 ? 0 : err) << text << " at " << above;
    }
  }
}

TEST_F(EvalTest, DeepParenthesesStopOnTheStackCheck) {
  const int depth = 200000;
  const std::string text = std::string(depth, '(') + "1" + std::string(depth, ')');
  const evalresult r = eval(text);
  EXPECT_EQ(r.err, 50);
}

TEST_F(EvalTest, HugeTexts) {
  std::string big(1 << 20, 'a');
  big[700000] = 'z';
  setvar("big", big);
  EXPECT_EQ(eval("char 700001 of big").text, "z");
  EXPECT_EQ(eval("offset(\"z\", big)").text, "700001");
  EXPECT_EQ(eval("big & big").text.size(), size_t(2 << 20));
  EXPECT_EQ(eval("big contains \"z\"").text, "true");
}

TEST_F(EvalTest, MemoryShortageGives37) {
  setvar("lv", std::string(100, 'w') + " tail");
  tokenizedscript s("word 2 of lv & char 1 to 50 of lv & (lv && 1.5 * 2)");
  const long handles = LiveHandleCount();
  bool short37 = false;
  for (long allowed = 0; allowed < 40; ++allowed) {
    fred value{};
    long count = 0;
    SimulateMemoryShortage(allowed);
    const short err = expression(nullptr, s.token(0), s.chars(), vars, &count, &value);
    SimulateMemoryShortage(-1);
    ASSERT_TRUE(err == 0 || err == 37) << allowed << ": " << err;
    short37 = short37 || err == 37;
    if (err == 0) {
      EXPECT_EQ(valuetext(value).substr(0, 5), "tailw");
      disposfred(&value);
    }
    EXPECT_EQ(mainglobals.exprdepth, -1);
    EXPECT_EQ(LiveHandleCount(), handles);
  }
  EXPECT_TRUE(short37);
}

TEST_F(EvalTest, MissingServicesGiveTheirErrors) {
  EXPECT_EQ(eval("the name of x").err, 43);
  EXPECT_EQ(eval("the date").err, 41);
  EXPECT_EQ(eval("field 1").err, 11);
  EXPECT_EQ(eval("f() via card 1").err, 79);
  EXPECT_EQ(eval("the sharedScript").err, 2);
  EXPECT_EQ(eval("the message box").err, 11);
  // With no field being edited the selection is empty, and no object exists.
  EXPECT_EQ(eval("the selection").text, "");
  EXPECT_EQ(eval("there is a card 1").text, "false");
  EXPECT_EQ(eval("there is not a card 1").text, "true");
}

TEST_F(EvalTest, ServicesReceiveThePhrase) {
  evalhooks.property = [](hier*, atom* t, const char*, Handle, long* used, fred* value) -> short {
    EXPECT_EQ(t[0].token, 10020);  // at `the`
    *used = 5;  // the name of card 1
    return charstonewfred("card one", 8, value);
  };
  const evalresult r = eval("the name of card 1 & \"!\"");
  EXPECT_EQ(r.err, 0);
  EXPECT_EQ(r.text, "card one!");
}

TEST_F(EvalTest, OffsetSyntaxErrors) {
  for (const auto& [text, err] : {std::pair<const char*, short>{"offset \"b\"", 49}, {"offset(\"b\" \"c\")", 39},
                                  {"offset(\"b\", \"c\" \"d\"", 88}}) {
    tokenizedscript s(text);
    fred value{};
    long used = 0;
    EXPECT_EQ(funoffs(nullptr, s.token(0), s.chars(), vars, &used, &value), err) << text;
  }
}

}  // namespace
