// Maths, financial and list functions.
#include <cmath>

#include "funfixture.h"

namespace {

using Maths = FunTest;

TEST_F(Maths, Results) {
  struct { const char* expr; const char* text; } cases[] = {
      {"round(0.5)", "0"}, {"round(2.5)", "2"}, {"round(-2.5)", "-3"}, {"round(2.6)", "3"},
      {"trunc(-2.7)", "-2"}, {"trunc(2.7)", "2"}, {"abs(-1.5)", "1.5"}, {"sqrt(16)", "4"},
      {"exp(0)", "1"}, {"exp1(0)", "0"}, {"exp2(10)", "1024"}, {"ln(1)", "0"}, {"ln1(0)", "0"},
      {"log2(8)", "3"}, {"cos(0)", "1"}, {"sin(0)", "0"}, {"tan(0)", "0"}, {"atan(0)", "0"},
      {"compound(0.5, 2)", "2.25"}, {"annuity(1, 1)", "0.5"}, {"annuity(0, 12)", "12"}, {"compound(0, 12)", "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(text(c.expr), c.text) << c.expr;
}

TEST_F(Maths, LibraryErrorsGive56) {
  for (const char* expr : {"sqrt(-1)", "ln(-1)", "ln(0)", "log2(0)", "exp(100000)"}) {
    EXPECT_EQ(error(expr), 56) << expr;
  }
}

// The conversion errors of the values module: 9, a text that is no number.
TEST_F(Maths, OperandConversionErrorsPassThrough) { EXPECT_EQ(error("sqrt(\"abc\")"), 9); }

TEST_F(Maths, FinancialArguments) {
  EXPECT_EQ(error("annuity(0.05 10)"), 39);
  EXPECT_EQ(error("compound(0.05, 10, 2)"), 88);
  EXPECT_EQ(direct("the annuity of 1").err, 49);
}

TEST_F(Maths, Lists) {
  EXPECT_EQ(text("sum(1, 2, 3)"), "6");
  EXPECT_EQ(text("average(4)"), "4");
  EXPECT_EQ(text("average(1, 2)"), "1.5");
  EXPECT_EQ(text("max(3, -1, 7, 2)"), "7");
  EXPECT_EQ(text("min(3, -1, 7, 2)"), "-1");
  EXPECT_EQ(text("sum((1), 2)"), "3");
  EXPECT_EQ(text("sum(1) + 2"), "3");
}

TEST_F(Maths, ListsInsideOneValue) {
  setvar("x", "1,2,3");
  EXPECT_EQ(text("sum(x)"), "6");
  setvar("y", "1 2 3");
  EXPECT_EQ(text("sum(y)"), "1");
  setvar("z", "2*3,1");
  EXPECT_EQ(text("sum(z)"), "7");
  setvar("n", "-1,-2");
  EXPECT_EQ(text("min(n)"), "-2");
}

TEST_F(Maths, ListElementsThatFailGiveTheirError) {
  setvar("bad", "1,abc");
  EXPECT_EQ(error("sum(bad)"), 9);
  setvar("blank", "");
  EXPECT_GT(error("sum(blank)"), 0);
  setvar("unclosed", "(1,2");
  EXPECT_EQ(error("sum(unclosed)"), 88);
  setvar("quoted", "1,\"2");
  EXPECT_EQ(error("sum(quoted)"), 58);
  setvar("self", "sum(self)");
  EXPECT_GT(error("sum(self)"), 0);
  EXPECT_EQ(error("sum(1, \"x\")"), 9);
  EXPECT_EQ(direct("sum(1, 2 3)").err, 88);
  EXPECT_EQ(direct("the sum of 1").err, 49);
}

}  // namespace
