// The number function.
#include "funfixture.h"

namespace {

using Number = FunTest;

TEST_F(Number, ChunksOfAText) {
  setvar("t", "a,b,c");
  struct { const char* expr; const char* text; } cases[] = {
      {"the number of items of t", "3"},
      {"number of chars of t", "5"},
      {"number(characters of t)", "5"},
      {"the num of words of \"one two  three\"", "3"},
      {"the number of lines of (\"a\" & return & \"b\")", "2"},
  };
  for (const auto& c : cases) EXPECT_EQ(direct(c.expr).text, c.text) << c.expr;
}

TEST_F(Number, Counts) {
  EXPECT_EQ(direct("the number of monitors").text, "0");  // no device list to count
  EXPECT_EQ(direct("the number of movies").text, "0");
  EXPECT_EQ(direct("the number of current windows").text, "0");
  EXPECT_EQ(direct("the number of this menus").text, "0");
  EXPECT_EQ(direct("number(cards)").text, "0");
  EXPECT_EQ(direct("the number of card buttons").text, "0");
  EXPECT_EQ(direct("the number of cards").count, 4);
  EXPECT_EQ(direct("number(cards)").count, 4);
}

TEST_F(Number, Errors) {
  EXPECT_EQ(direct("the number(cards)").err, 8);
  EXPECT_EQ(direct("number(cards").err, 88);
  EXPECT_EQ(direct("the number cards").err, 5);
  EXPECT_EQ(direct("the number of items \"a\"").err, 5);
  EXPECT_EQ(direct("the number of objects").err, 5);
  EXPECT_EQ(direct("the number of current cards").err, 2);
  EXPECT_EQ(direct("the number of card cards").err, 2);
  EXPECT_EQ(direct("the number of zebras").err, 4);
  EXPECT_EQ(direct("the abs of 1").err, 0);
}

// With no project open the reference's project cannot be located.
TEST_F(Number, ObjectsNamedAfterOfWithNoProjectOpen) {
  EXPECT_EQ(direct("the number of cards of window \"x\"").err, 62);
  EXPECT_EQ(direct("the number of items of menu 1").err, 62);
}

}  // namespace
