// Value conversions: integer, double and boolean rules, texts and handles, error numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>

#include "script/atom.h"
#include "tests/values/valuetesting.h"
#include "values/conversions.h"
#include "values/fred.h"

namespace {

// These tests check how values change between integer, double, boolean, text and handle forms, and
// which error number a refused change gives. Many of them run a table of texts through textvalue,
// convert each one, and then look at the error, the output variable and the form the value is left
// in, because the fredto... number conversions rewrite the value itself. The decimal separator and
// the simulated memory shortage are shared state, so a test that changes either puts it back
// before it ends. Handles and values that own memory are disposed by the test that made them.
class ConversionTest : public ValueTest {};

// A temporary holding the text, inline or in a handle as its length asks.
fred textvalue(std::string_view text) {
  // The caller must dispose the result with disposfred, since a long text leaves it owning a
  // handle.
  fred f;
  charstonewfred(text.data(), long(text.size()), &f);
  formatfred(&f, kFredInline);
  return f;
}

TEST_F(ConversionTest, FredToLongReadsIntegerTexts) {
  // Blanks around the digits are skipped and an empty text reads as 0. The range is symmetric:
  // -2147483648 is refused although an SInt32 could hold it. The text with trailing nulls is given
  // an explicit length of 3, because a plain literal would end at its first null.
  const std::tuple<std::string_view, short, SInt32> cases[] = {
      {"  42  ", 0, 42},          {"4 2", 13, 0},  {"", 0, 0},     {"-", 13, 0},          {"2147483647", 0, 2147483647},
      {"2147483648", 13, 0},      {"-2147483648", 13, 0},          {"-2147483647", 0, -2147483647},
      {"12.", 13, 0},             {"1.5", 13, 0},  {"abc", 13, 0}, {"00042", 0, 42},
      {std::string_view("7\0\0", 3), 0, 7},       {"99999999999", 13, 0},
  };
  for (const auto& [text, err, value] : cases) {
    fred f = textvalue(text);
    // No case yields -99, so finding it afterwards shows that a refused conversion did not write
    // its output.
    SInt32 out = -99;
    EXPECT_EQ(fredtolong(&f, &out), err) << text;
    if (err == 0) {
      EXPECT_EQ(out, value) << text;
      EXPECT_EQ(f.format, kFredLong);
    } else {
      EXPECT_EQ(out, -99) << text;
      EXPECT_EQ(fredtextnow(f), text);  // unchanged
    }
    disposfred(&f);
  }
  // These 40 characters are too many for the inline form, so the text starts out in a handle. The
  // value still owns that handle after it has become a long, and so still needs disposing.
  fred long40 = textvalue(std::string(38, ' ') + "17");
  SInt32 out = 0;
  EXPECT_EQ(fredtolong(&long40, &out), 0);
  EXPECT_EQ(out, 17);
  EXPECT_NE(long40.texthand, nullptr);  // kept as spare
  disposfred(&long40);
}

TEST_F(ConversionTest, FredToLongOfNumbersAndBooleans) {
  // Fractions are dropped towards zero, so -3.99 gives -3 and not -4. Values out of range are
  // pinned to the nearest limit, and NaN gives the lowest one. That limit is written as a
  // subtraction because 2147483648 alone does not fit an int.
  const std::pair<double, SInt32> doubles[] = {
      {3.99, 3}, {-3.99, -3}, {1e12, 2147483647}, {-1e12, -2147483647 - 1}, {std::nan(""), -2147483647 - 1}};
  for (const auto& [x, value] : doubles) {
    fred f;
    doubletonewfred(x, &f);
    SInt32 out = 0;
    EXPECT_EQ(fredtolong(&f, &out), 0);
    EXPECT_EQ(out, value) << x;
    EXPECT_EQ(f.format, kFredLong);
  }
  fred b;
  booltonewfred(1, &b);
  SInt32 out = 0;
  // A boolean is not read as 1 or 0. It is refused with the same 13 as a text that is no integer.
  EXPECT_EQ(fredtolong(&b, &out), 13);
  fooltonewfred(1, &b);
  EXPECT_EQ(fredtolong(&b, &out), 13);
}

TEST_F(ConversionTest, FredToDoubleErrorsDependOnTheForm) {
  // Both long texts are 40 characters and lie in a handle. The word gives 9 where the short "abc"
  // gives 12, while the padded number still reads, so the length alone is not what is refused.
  const std::string longword(40, 'q');
  const std::string paddednumber = std::string(36, ' ') + "1.25";
  const std::tuple<std::string_view, short, double> cases[] = {
      {"1.5", 0, 1.5}, {"abc", 12, 0}, {" 2.5 ", 0, 2.5}, {".5", 0, 0.5}, {"1e5", 12, 0}, {"-0.25", 0, -0.25}, {"12.", 0, 12}, {"-.5", 0, -0.5},
      {longword, 9, 0},  {paddednumber, 0, 1.25},
  };
  for (const auto& [text, err, value] : cases) {
    fred f = textvalue(text);
    double out = -1;
    EXPECT_EQ(fredtodouble(&f, &out), err) << text;
    if (err == 0) {
      EXPECT_DOUBLE_EQ(out, value);
      EXPECT_EQ(f.format, kFredDouble);
    }
    disposfred(&f);
  }
  fred n;
  longtonewfred(-4, &n);
  double out = 0;
  EXPECT_EQ(fredtodouble(&n, &out), 0);
  EXPECT_EQ(out, -4.0);
  EXPECT_EQ(n.format, kFredDouble);
  booltonewfred(1, &n);
  out = 5;
  EXPECT_EQ(fredtodouble(&n, &out), 12);
  // Here a refusal does write the output: the 5 set beforehand becomes 0. fredtolong leaves its
  // output alone when it refuses a text.
  EXPECT_EQ(out, 0.0);
}

// Digit texts are read where they lie; every text answers as its cut text read by the parser
// does (value, sign, error), under a point and under a separator that is a digit.
TEST_F(ConversionTest, FredToDoubleReadsTextsAsTheCutTextParses) {
  const std::string texts[] = {"7", "-0", "007", "  42  ", "-12", "123456789012345", "1234567890123456",
                               std::string(300, ' ') + "12", "12" + std::string(300, ' '), std::string("12\0\0", 4),
                               "-", "- 5", "5-", "", " ", "3x", std::string(255, '9'), "1" + std::string(254, ' ')};
  const SInt16 saved = decimalchar;
  for (const SInt16 separator : {SInt16('.'), SInt16('1')}) {
    decimalchar = separator;
    for (const std::string& text : texts) {
      // The expected answer comes from a Pascal string with its length in byte 0, made of at most
      // the first 255 bytes without trailing nulls. "12" followed by two nulls gets length 2. With
      // 300 blanks before "12", only 255 blanks are kept, so digits beyond the cut must not affect
      // the answer.
      Str255 cut;
      const std::string_view kept = std::string_view(text).substr(0, 255);
      cut[0] = UInt8(kept.find_last_not_of('\0') == std::string_view::npos ? 0 : kept.find_last_not_of('\0') + 1);
      std::memcpy(cut + 1, kept.data(), cut[0]);
      double expected = -1;
      const short parsed = stringtodouble(cut, &expected);
      fred f = textvalue(text);
      double out = -1;
      const short err = fredtodouble(&f, &out);
      // Only success is compared, not the error number, because the number fredtodouble gives also
      // depends on whether the text is inline or in a handle.
      EXPECT_EQ(err == 0, parsed == 0) << text << " " << separator;
      if (err == 0 && parsed == 0) {
        EXPECT_EQ(out, expected) << text;
        // Zero and minus zero compare equal, so the case "-0" needs its sign checked separately.
        EXPECT_EQ(std::signbit(out), std::signbit(expected)) << text;
        EXPECT_EQ(f.format, kFredDouble) << text;
      }
      disposfred(&f);
    }
  }
  decimalchar = saved;
}

TEST_F(ConversionTest, StringToDoubleTakesTheLocalSeparator) {
  const SInt16 saved = decimalchar;
  decimalchar = ',';
  double out = 0;
  EXPECT_EQ(stringtodouble(pstr("2,5"), &out), 0);
  EXPECT_EQ(out, 2.5);
  // A point is still read as a decimal separator while the local one is a comma.
  EXPECT_EQ(stringtodouble(pstr("2.5"), &out), 0);
  EXPECT_EQ(out, 2.5);
  decimalchar = saved;
  EXPECT_EQ(stringtodouble(pstr(""), &out), 0);
  EXPECT_EQ(out, 0.0);
  EXPECT_EQ(stringtodouble(pstr(std::string(255, '9')), &out), 0);  // large but in range
  EXPECT_GT(out, 1e254);
}

TEST_F(ConversionTest, FredToBoolAcceptsOnlyTheTwoWords) {
  // Case is ignored but blanks are not: "true " is refused, whereas the number conversions skip
  // blanks around their digits.
  const std::tuple<std::string_view, short, SInt16> cases[] = {
      {"TRUE", 0, 1}, {"False", 0, 0}, {"true ", 15, 0}, {"1", 15, 0}, {"", 15, 0}};
  for (const auto& [text, err, value] : cases) {
    fred f = textvalue(text);
    SInt16 out = -1;
    EXPECT_EQ(fredtobool(&f, &out), err) << text;
    if (err == 0) {
      EXPECT_EQ(out, value);
    }
    disposfred(&f);
  }
  fred updown;
  fooltonewfred(0, &updown);
  SInt16 out = 0;
  EXPECT_EQ(fredtobool(&updown, &out), 15);
  EXPECT_EQ(fredtextnow(updown), "up");
  fred b;
  booltonewfred(1, &b);
  EXPECT_EQ(fredtobool(&b, &out), 0);
  EXPECT_EQ(out, 1);
}

TEST_F(ConversionTest, TextsOfValues) {
  fred f = textvalue(std::string(300, 'x'));
  Str255 out;
  EXPECT_EQ(fredtostring(&f, out), 0);
  // A Str255 holds 255 characters at most, so the 300 are cut without an error.
  EXPECT_EQ(pascal(out), std::string(255, 'x'));
  disposfred(&f);

  {
    numberformatscope scope("0.00");
    fred d;
    doubletonewfred(1.0 / 3, &d);
    fredtotext(&d, out);  // not under the number format, value unchanged
    EXPECT_EQ(pascal(out), "0.333333333333333");
    EXPECT_EQ(d.format, kFredDouble);
    // This call turns the value itself into its formatted text, so the check of fredtotext, which
    // needs the double intact, has to come first.
    fredtostring(&d, out);
    EXPECT_EQ(pascal(out), "0.33");
    EXPECT_EQ(d.format, kFredInline);
  }
  const std::pair<fred, std::string_view> forms[] = {
      {[] { fred v; longtonewfred(-7, &v); return v; }(), "-7"},
      {[] { fred v; booltonewfred(0, &v); return v; }(), "false"},
      {[] { fred v; fooltonewfred(1, &v); return v; }(), "down"},
  };
  // The values are const here, so both calls must produce the text without converting the value
  // they read.
  for (const auto& [value, text] : forms) {
    fredtotext(&value, out);
    EXPECT_EQ(pascal(out), text);
    Handle h = nullptr;
    fredtotexthand(&value, &h);
    EXPECT_EQ(handtext(h), text);
    DisposeHandle(h);
  }
  fred big = textvalue(std::string(300, 'y'));
  Handle h = nullptr;
  fredtotexthand(&big, &h);
  EXPECT_EQ(GetHandleSize(h), 300);  // whole, not cut
  DisposeHandle(h);
  disposfred(&big);
}

TEST_F(ConversionTest, FredToStringGivesALongNumberTextWhenMemoryIsShort) {
  fred big;
  doubletonewfred(1e40, &big);
  Str255 out;
  // Zero makes the allocations that follow fail, and -1 ends the shortage. The number takes 41
  // characters, too many for the inline form, so the value cannot become text without a handle.
  // The caller still gets the text, and the value stays a double until memory is back.
  SimulateMemoryShortage(0);
  EXPECT_EQ(fredtostring(&big, out), 0);
  SimulateMemoryShortage(-1);
  EXPECT_EQ(pascal(out), "1" + std::string(40, '0'));
  EXPECT_EQ(big.format, kFredDouble);
  EXPECT_EQ(fredtostring(&big, out), 0);
  EXPECT_EQ(big.format, kFredHand);
  disposfred(&big);
}

TEST_F(ConversionTest, HandleFormsOfValues) {
  fred e = textvalue("");
  Handle h = nullptr;
  // The C string form ends in a null byte that counts in the handle's size, so an empty text gives
  // one byte and "abc" gives four. fredtohand and fredtonewh add no such byte.
  EXPECT_EQ(fredtonewcstrh(&e, &h), 0);
  EXPECT_EQ(handtext(h), std::string(1, '\0'));
  DisposeHandle(h);
  disposfred(&e);
  fred abc = textvalue("abc");
  EXPECT_EQ(fredtonewcstrh(&abc, &h), 0);
  EXPECT_EQ(handtext(h), std::string("abc\0", 4));
  DisposeHandle(h);
  Handle target = texthandle("previous contents");
  EXPECT_EQ(fredtohand(&abc, target), 0);
  EXPECT_EQ(handtext(target), "abc");
  DisposeHandle(target);
  EXPECT_EQ(fredtonewh(&abc, &h), 0);
  EXPECT_EQ(handtext(h), "abc");
  DisposeHandle(h);
  disposfred(&abc);
}

TEST_F(ConversionTest, HfsPathsBecomeVolumePaths) {
  // Only a text with a colon is taken as a path to convert: it gets "/Volumes/" in front and each
  // colon becomes a slash. A lone colon therefore gives "/Volumes//".
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Disk:Users:me", "/Volumes/Disk/Users/me"}, {"plain/name", "plain/name"}, {":", "/Volumes//"}};
  for (const auto& [text, result] : cases) {
    fred f = textvalue(text);
    EXPECT_EQ(hfs2posixfred(&f), 0);
    EXPECT_EQ(fredtextnow(f), result);
    disposfred(&f);
  }
}

TEST_F(ConversionTest, TokenizeFredMakesTokens) {
  fred f = textvalue("put 1 into x");
  Handle tokens = nullptr;
  EXPECT_EQ(tokenizefred(&f, &tokens), 0);
  // This stops the test on failure, since the lines below read through the handle.
  ASSERT_NE(tokens, nullptr);
  EXPECT_GT(atomcount(tokens), 1);
  EXPECT_EQ(atoms(tokens)[atomcount(tokens) - 1].token, 1);
  DisposeHandle(tokens);
  disposfred(&f);
}

TEST_F(ConversionTest, HandlesToValuesAndNumbers) {
  fred f;
  newfred(&f, kFredTemp, kFredInline, 0);
  Handle h = texthandle(std::string(40, 'h'));
  EXPECT_EQ(handtofred(h, &f), 0);
  EXPECT_EQ(f.format, kFredHand);
  // The value holds its own copy of the text, so h still belongs to the test and is disposed
  // separately.
  EXPECT_NE(f.texthand, h);
  EXPECT_EQ(handtofred(nullptr, &f), 0);
  EXPECT_EQ(fredtextnow(f), "");
  SimulateMemoryShortage(0);
  fred g = textvalue("x");
  SimulateMemoryShortage(-1);
  g = textvalue("kept");
  SimulateMemoryShortage(0);
  // The 40 characters need a handle that cannot be made. The old text must survive that failure,
  // so it may not be dropped before the new one is secured.
  EXPECT_EQ(handtofred(h, &g), 37);
  SimulateMemoryShortage(-1);
  EXPECT_EQ(fredtextnow(g), "kept");
  DisposeHandle(h);
  disposfred(&f);
  disposfred(&g);

  SInt32 n = -1;
  // A null handle reads as the number 0 without an error, just as it gives an empty text above.
  EXPECT_EQ(handtolong(nullptr, &n), 0);
  EXPECT_EQ(n, 0);
  Handle num = texthandle(std::string_view("123\0", 4));
  EXPECT_EQ(handtolong(num, &n), 0);
  EXPECT_EQ(n, 123);
  double d = 0;
  EXPECT_EQ(handtodouble(num, &d), 0);
  EXPECT_EQ(d, 123.0);
  SInt16 flag = 0;
  EXPECT_EQ(handtobool(num, &flag), 15);
  DisposeHandle(num);
  Handle yes = texthandle("True");
  EXPECT_EQ(handtobool(yes, &flag), 0);
  EXPECT_EQ(flag, 1);
  DisposeHandle(yes);

  Handle abc = texthandle(std::string_view("Abc\0", 4));
  // The trailing null is not part of the comparison and case is ignored, but the lengths must
  // agree. A null handle equals only the empty text.
  EXPECT_EQ(equalhand(abc, pstr("aBC")), 1);
  EXPECT_EQ(equalhand(abc, pstr("aB")), 0);
  EXPECT_EQ(equalhand(nullptr, pstr("")), 1);
  EXPECT_EQ(equalhand(nullptr, pstr("a")), 0);
  DisposeHandle(abc);

  unsigned char name[] = "\x03Nom";
  // The name wins over the source text: without it, length 3 from offset 0 would give "xyz". The
  // plain atom has no name, so its length 2 and offset 1 cut "yz" out of the source.
  const atom named{0, 3, -1, 0, name, 0};
  const atom plain{0, 2, -1, 1, nullptr, 0};
  fred t;
  newfred(&t, kFredTemp, kFredInline, 0);
  EXPECT_EQ(atomtofred(&named, "xyz", &t), 0);
  EXPECT_EQ(fredtextnow(t), "Nom");
  EXPECT_EQ(atomtofred(&plain, "xyz", &t), 0);
  EXPECT_EQ(fredtextnow(t), "yz");
  disposfred(&t);
}

TEST_F(ConversionTest, StringToLongLeavesAPartialValueOnOverflow) {
  SInt32 n = 0;
  EXPECT_EQ(stringtolong(pstr("99999999999"), &n), 13);
  // Unlike fredtolong, this writes to its output even when it gives 13, so a caller must check the
  // error before using the number.
  EXPECT_NE(n, 0);
}

TEST_F(ConversionTest, ColourDepths) {
  // A number here is a count of colours, and the result is the bits needed for it: 4 gives 2, 16
  // gives 4 and 256 gives 8. That is why "8" is refused although it is a valid depth.
  const std::tuple<std::string_view, short, SInt16> cases[] = {
      {"bw", 0, 1}, {"Thousands", 0, 16}, {"millions", 0, 32}, {"4", 0, 2}, {"16", 0, 4}, {"256", 0, 8},
      {"8", 2, -1}, {"colour", 2, -1},    {"", 2, -1}};
  for (const auto& [text, err, depth] : cases) {
    SInt16 out = -1;
    EXPECT_EQ(stringtomode(pstr(text), &out), err) << text;
    EXPECT_EQ(out, depth) << text;
  }
}

TEST_F(ConversionTest, NumbersIntoHandles) {
  Handle h = texthandle("");
  // Any nonzero flag counts as true, not just 1.
  EXPECT_EQ(booltohand(2, h), 0);
  EXPECT_EQ(handtext(h), "true");
  EXPECT_EQ(longtohand(-12, h), 0);
  EXPECT_EQ(handtext(h), "-12");
  EXPECT_EQ(doubletohand(0.1, h), 0);
  EXPECT_EQ(handtext(h), "0.1");
  EXPECT_EQ(longtohand(1, nullptr), 1);
  SimulateMemoryShortage(0);
  EXPECT_EQ(longtohand(123456, h), 37);
  // The output starts as a dummy that is not null, to show that a failed call clears it. The
  // pointer is never followed.
  Handle out = reinterpret_cast<Handle>(1);
  EXPECT_EQ(booltonewh(0, &out), 37);
  EXPECT_EQ(out, nullptr);
  SimulateMemoryShortage(-1);
  // The failed longtohand had to grow the handle from three bytes to six, and the earlier text is
  // still whole.
  EXPECT_EQ(handtext(h), "0.1");
  DisposeHandle(h);

  EXPECT_EQ(booltonewh(0, &out), 0);
  EXPECT_EQ(handtext(out), "false");
  DisposeHandle(out);
  EXPECT_EQ(longtonewh(99, &out), 0);
  EXPECT_EQ(handtext(out), "99");
  DisposeHandle(out);
  EXPECT_EQ(doubletonewh(-1.5, &out), 0);
  EXPECT_EQ(handtext(out), "-1.5");
  DisposeHandle(out);
  EXPECT_EQ(loctonewh(-3, 4, &out), 0);
  EXPECT_EQ(handtext(out), "-3,4");
  DisposeHandle(out);
}

TEST_F(ConversionTest, ShortageInHandleFormGives37) {
  fred n;
  longtonewfred(5, &n);
  Handle h = nullptr;
  SimulateMemoryShortage(0);
  EXPECT_EQ(fredtonewh(&n, &h), 37);
  EXPECT_EQ(h, nullptr);
  // The shortage is reported even though the text "5" has no colon and would come out unchanged.
  EXPECT_EQ(hfs2posixfred(&n), 37);
  Handle tokens = nullptr;
  EXPECT_EQ(tokenizefred(&n, &tokens), 37);
  EXPECT_EQ(tokens, nullptr);
  SimulateMemoryShortage(-1);
}

}  // namespace
