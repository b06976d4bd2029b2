// Number format, plain number text, number syntax and integer fields.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>

#include "tests/values/valuetesting.h"
#include "values/chunks.h"
#include "values/conversions.h"
#include "values/numberformat.h"

namespace {

// Checks the conversion of numbers to text and back, and the small integer scanner. plain() calls
// dbl2string with a style and a digit count, while formatted() and formattedlong() build a value
// and let fredtostring write it under the number format in force. That format, its four decoded
// counters and the separator decimalchar are global state: a numberformatscope sets the format for
// a block, and tests that change decimalchar put it back themselves. Several tests send the same
// number through two routes and demand the same answer, so a change to one route has to be matched
// in the other.
std::string plain(double x, short style = kStyleFloating, short digits = 15) {
  Str255 out;
  dbl2string(x, out, style, digits);
  return pascal(out);
}

std::string formatted(double x) {
  fred f;
  doubletonewfred(x, &f);
  Str255 out;
  fredtostring(&f, out);
  disposfred(&f);
  return pascal(out);
}

// The integer counterpart of formatted(). The two take different routes to the text, which is why
// later tests compare them.
std::string formattedlong(SInt32 n) {
  fred f;
  longtonewfred(n, &f);
  Str255 out;
  fredtostring(&f, out);
  disposfred(&f);
  return pascal(out);
}

// The expected counters: zeros before the point, whether there is a point, zeros after it, and "#"
// signs after it. "00.00##" gives 2, 1, 2, 2. A "#" before the point counts for nothing, so
// "##0.0" has a lead of 1.
struct decodedcase {
  std::string_view format;
  SInt16 lead, point, trail, pound;
};

TEST(NumberFormat, DecodesTheFourCounters) {
  const decodedcase cases[] = {
      {"0.######", 1, 1, 0, 6}, {"00.00##", 2, 1, 2, 2}, {"#.##", 0, 1, 0, 2}, {"0", 1, 0, 0, 0},
      {"0.00", 1, 1, 2, 0},     {"##0.0", 1, 1, 1, 0},
  };
  for (const decodedcase& c : cases) {
    numberformatscope scope(c.format);
    EXPECT_EQ(formlead, c.lead) << c.format;
    EXPECT_EQ(formdeci, c.point) << c.format;
    EXPECT_EQ(formtrail, c.trail) << c.format;
    EXPECT_EQ(formpound, c.pound) << c.format;
    EXPECT_EQ(numberformattext(), c.format);
  }
}

TEST(NumberFormat, InvalidFormatsRestoreTheDefault) {
  // Among the rejected texts are a zero after a "#", a comma, two points, a sign and even a
  // trailing space.
  for (const std::string_view bad : {"", "0.#0", "0,00", "x", "0..0", "-0", "0 "}) {
    // Each pass starts from a valid format that isn't the default, so the default seen afterwards
    // can only come from the rejection.
    numberformatscope scope("0.00");
    // The text is written straight into the global handle, and the counters don't follow it until
    // decodeformat runs.
    PtrToXHand(bad.data(), mainglobals.numberformat, Size(bad.size()));
    decodeformat();
    // The stored text is replaced as well as the counters, so the two never disagree after a bad
    // format.
    EXPECT_EQ(numberformattext(), "0.######") << bad;
    EXPECT_EQ(formlead, 1);
    EXPECT_EQ(formdeci, 1);
    EXPECT_EQ(formtrail, 0);
    EXPECT_EQ(formpound, 6);
  }
}

struct rendercase {
  std::string_view format;
  double value;
  std::string_view text;
};

TEST(NumberFormat, RendersDoublesUnderTheFormat) {
  // Rounding comes first, then the optional zeros are cut, and the point goes too when no decimals
  // are left: 2.999 under "0.##" rounds to 3.00 and becomes "3". Leading zeros pad the digits
  // only, so the sign of "-03.1" isn't counted. The words INF and Overflow still get the format's
  // fixed decimals.
  const rendercase cases[] = {
      {"0.######", 1.0 / 3, "0.333333"},
      {"0.######", 2.5, "2.5"},
      {"0.######", 3, "3"},
      {"0.######", 1e-7, "0"},
      {"0.######", 1234567.1234567, "1234567.123457"},
      {"0.######", -0.25, "-0.25"},
      {"0.00", 2.5, "2.50"},
      {"000", 7.6, "008"},
      {"#.##", 0.5, "0.5"},
      {"0.##", 2.999, "3"},
      {"0.##", 2.004, "2"},
      {"0.##", 2.05, "2.05"},
      {"00.0", -3.14, "-03.1"},
      {"0.00", std::numeric_limits<double>::infinity(), "INF.00"},
      {"0.00", 1e300, "Overflow.00"},
      {"0.################", 1.0 / 3, "0.333333333333333"},  // sixteen "#" ask for 15 digits
      {"0.######", 1e20, "100000000000000000000"},
  };
  for (const rendercase& c : cases) {
    numberformatscope scope(c.format);
    EXPECT_EQ(formatted(c.value), c.text) << c.format << " " << c.value;
  }
}

TEST(NumberFormat, RendersIntegersUnderTheFormat) {
  numberformatscope scope("0.00");
  EXPECT_EQ(formattedlong(7), "7.00");
  EXPECT_EQ(formattedlong(-12), "-12.00");
  // This second scope lies inside the first and takes over from here to the end of the test.
  numberformatscope plainformat("0.######");
  EXPECT_EQ(formattedlong(5), "5");
}

// Integers are written from their digits, doubles through the decimal conversion: an integral
// value comes out the same either way, under every kind of format.
TEST(NumberFormat, IntegersRenderAsTheSameValueAsADouble) {
  // A format of 255 zeros asks for as many characters as a Str255 can hold, which leaves no room
  // for a minus sign. Both routes must deal with that in the same way.
  const std::string longest(255, '0');
  const std::string_view formats[] = {"0.######", "0.00", "000", "#.##", "0", "00.00##", longest};
  // The lowest integer is written as a difference because 2147483648 doesn't fit a 32-bit int. It
  // has no positive counterpart either, so a digit writer can't simply negate it.
  const SInt32 values[] = {0, 1, -1, 7, -12, 100, 123456, 2147483647, -2147483647 - 1};
  for (const std::string_view format : formats) {
    numberformatscope scope(format);
    // Each 32-bit integer is exact as a double, so any difference comes from the writing and not
    // from the value.
    for (const SInt32 n : values) EXPECT_EQ(formattedlong(n), formatted(double(n))) << format << " " << n;
  }
}

// Every digit of an integer is written, at each count of digits, with and without a sign, and a
// format's leading zeros pad it to their count.
TEST(NumberFormat, IntegersWriteEveryDigit) {
  // The values sit on both sides of a change in digit count (9 and 10, 99 and 100, 9999 and 10000)
  // and have zeros inside, as 101 and -909 do, which a writer working in groups of digits could
  // drop. Under "000", -42 becomes "-042", as the sign is not part of the padding, and 1234 is not
  // cut. A zero is written as "0" even where the format asks for no leading digit.
  const std::tuple<std::string_view, SInt32, std::string_view> cases[] = {
      {"0.######", 0, "0"},         {"0.######", 9, "9"},           {"0.######", 10, "10"},
      {"0.######", 99, "99"},       {"0.######", 100, "100"},       {"0.######", 101, "101"},
      {"0.######", 9999, "9999"},   {"0.######", 10000, "10000"},   {"0.######", 123456789, "123456789"},
      {"0.######", -1, "-1"},       {"0.######", -10, "-10"},       {"0.######", -909, "-909"},
      {"0.######", -2147483647 - 1, "-2147483648"},                 {"0.######", 2147483647, "2147483647"},
      {"#.##", 0, "0"},             {"#.##", 42, "42"},             {"000", 7, "007"},
      {"000", -42, "-042"},         {"000", 1234, "1234"},          {"000", -1000, "-1000"},
  };
  for (const auto& [format, n, text] : cases) {
    numberformatscope scope(format);
    EXPECT_EQ(formattedlong(n), text) << format << " " << n;
    EXPECT_EQ(formatted(double(n)), text) << format << " " << n;
  }
}

// A real holding a whole number is written from its digits up to 2^53, through the decimal
// conversion beyond: both give the digits the value has, under every kind of format.
TEST(NumberFormat, WholeRealsRenderTheirDigits) {
  // 9007199254740991 is 2^53 - 1 and 9007199254740992 is 2^53, so the cases stand on both sides of
  // the change of route. 65536 * 65536 is 2^32, too large for a 32-bit integer. Negative zero is
  // written without a sign.
  const rendercase cases[] = {
      {"0.######", 65536.0 * 65536.0, "4294967296"},
      {"0.######", -0.0, "0"},
      {"0.######", 9007199254740991.0, "9007199254740991"},
      {"0.######", -9007199254740991.0, "-9007199254740991"},
      {"0.######", 9007199254740992.0, "9007199254740992"},
      {"0.######", 1e15, "1000000000000000"},
      {"0.00", 65536.0 * 65536.0, "4294967296.00"},
      {"0.00", -7.0, "-7.00"},
      {"0.00", -0.0, "0.00"},
      {"000", 1.0, "001"},
      {"#.##", 12.0, "12"},
  };
  for (const rendercase& c : cases) {
    numberformatscope scope(c.format);
    EXPECT_EQ(formatted(c.value), c.text) << c.format << " " << c.value;
  }
}

// Reals written through the fixed conversion where it gives the whole text, through the decimal
// conversion beyond: the texts the decimal conversion alone gave, at every kind of format
// (rounding at the format's last digit, ties, tiny and negative values that round to zero).
TEST(NumberFormat, RealsRenderAsTheDecimalConversionWroteThem) {
  // The order matters: column f of each case below belongs to formats[f]. The sixteen "#" signs
  // give at most 15 decimals, counted after the point and not as significant digits, and "." asks
  // for no digits at all but still gives "0" for a zero.
  const std::string_view formats[] = {"0.######", "0.00", "000", "#.##", "0", "00.00##", "0.################", ".", "0.0#"};
  struct realcase {
    double value;
    // The array takes its length from formats. A format added without its texts leaves empty
    // entries, and those fail.
    std::array<std::string_view, std::size(formats)> texts;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::nan("");
  // The values are written in hexadecimal to fix their exact bits, because rounding goes by the
  // binary value. 2.675 is stored a little below its decimal, so two decimals give 2.67, while
  // 0.125 and 0.375 are true ties and go to the even digit, 0.12 and 0.38. A carry can run through
  // the whole number, as 999999.9999995 under "0.00" does to reach "1000000.00". A tiny negative
  // real keeps its sign as "-0", unlike negative zero itself.
  const realcase cases[] = {
      {0x1.5555555555555p-2, {"0.333333", "0.33", "000", "0.33", "0", "00.3333", "0.333333333333333", "0", "0.33"}},
      {0x1.5555555555555p-1, {"0.666667", "0.67", "001", "0.67", "1", "00.6667", "0.666666666666667", "1", "0.67"}},
      {0x1p-1, {"0.5", "0.50", "000", "0.5", "0", "00.50", "0.5", "0", "0.5"}},
      {0x1.999999999999ap-5, {"0.05", "0.05", "000", "0.05", "0", "00.05", "0.05", "0", "0.05"}},
      {0x1.47ae147ae147bp-8, {"0.005", "0.01", "000", "0.01", "0", "00.005", "0.005", "0", "0.01"}},
      {0x1.5666666666666p+1, {"2.675", "2.67", "003", "2.67", "3", "02.675", "2.675", "3", "2.67"}},
      {0x1.0147ae147ae14p+0, {"1.005", "1.00", "001", "1", "1", "01.005", "1.005", "1", "1.0"}},
      {0x1p-3, {"0.125", "0.12", "000", "0.12", "0", "00.125", "0.125", "0", "0.12"}},
      {0x1.8p-2, {"0.375", "0.38", "000", "0.38", "0", "00.375", "0.375", "0", "0.38"}},
      {-0x1.ad7f29abcaf48p-24, {"-0", "-0.00", "-000", "-0", "-0", "-00.00", "-0.0000001", "-0", "-0.0"}},
      {0x1.0c6f7a0b5ed8dp-21, {"0", "0.00", "000", "0", "0", "00.00", "0.0000005", "0", "0.0"}},
      {0x1.0c61bb9b71ecfp-21, {"0", "0.00", "000", "0", "0", "00.00", "0.0000004999", "0", "0.0"}},
      {0x1.e240c9fcb923ap+16, {"123456.789012", "123456.79", "123457", "123456.79", "123457", "123456.789", "123456.789012499997625", "123457", "123456.79"}},
      {0x1.e847fffffef39p+19, {"999999.999999", "1000000.00", "1000000", "1000000", "1000000", "1000000.00", "999999.999999499996193", "1000000", "1000000.0"}},
      {0x1.c6bf52633ffffp+49, {"999999999999999.875", "999999999999999.88", "1000000000000000", "999999999999999.88", "1000000000000000", "999999999999999.875", "999999999999999.875", "1000000000000000", "999999999999999.88"}},
      {0x1.6bcc41e90002p+46, {"100000000000000.5", "100000000000000.50", "100000000000000", "100000000000000.5", "100000000000000", "100000000000000.50", "100000000000000.5", "100000000000000", "100000000000000.5"}},
      {-0x1.34a456d5cfaadp+10, {"-1234.5678", "-1234.57", "-1235", "-1234.57", "-1235", "-1234.5678", "-1234.567800000000034", "-1235", "-1234.57"}},
      {0x1.56e1fc2f8f359p-997, {"0", "0.00", "000", "0", "0", "00.00", "0", "0", "0.0"}},
      {0x1.1666666666666p+2, {"4.35", "4.35", "004", "4.35", "4", "04.35", "4.35", "4", "4.35"}},
      {0x1.3333333333334p-2, {"0.3", "0.30", "000", "0.3", "0", "00.30", "0.3", "0", "0.3"}},
      {0x1.c6bf526340004p+49, {"1000000000000000.5", "1000000000000000.50", "1000000000000000", "1000000000000000.5", "1000000000000000", "1000000000000000.50", "1000000000000000.5", "1000000000000000", "1000000000000000.5"}},
      {0x1.0c6f7a0b5ed8dp-22, {"0", "0.00", "000", "0", "0", "00.00", "0.00000025", "0", "0.0"}},
      {-0x1.4p+1, {"-2.5", "-2.50", "-002", "-2.5", "-2", "-02.50", "-2.5", "-2", "-2.5"}},
      {0x1.c000006b5fca7p+2, {"7", "7.00", "007", "7", "7", "07.00", "7.0000001", "7", "7.0"}},
      {0x1.fffffca501acbp-1, {"1", "1.00", "001", "1", "1", "01.00", "0.9999999", "1", "1.0"}},
      {-0x1.fffffca501acbp-1, {"-1", "-1.00", "-001", "-1", "-1", "-01.00", "-0.9999999", "-1", "-1.0"}},
      {0x1.fd7082491afcp-1, {"0.994999", "0.99", "001", "0.99", "1", "00.995", "0.994999", "1", "0.99"}},
      {0x1.fd70a3d70a3d7p-1, {"0.995", "0.99", "001", "0.99", "1", "00.995", "0.995", "1", "0.99"}},
      {0x1.203af9ee75616p-50, {"0", "0.00", "000", "0", "0", "00.00", "0.000000000000001", "0", "0.0"}},
      {0x1.a8310bc7a31bfp-27, {"0", "0.00", "000", "0", "0", "00.00", "0.0000000123456", "0", "0.0"}},
      {0x0.0000000000001p-1022, {"0", "0.00", "000", "0", "0", "00.00", "0", "0", "0.0"}},
      {0x1.fffffffffffffp+51, {"4503599627370495.5", "4503599627370495.50", "4503599627370496", "4503599627370495.5", "4503599627370496", "4503599627370495.50", "4503599627370495.5", "4503599627370496", "4503599627370495.5"}},
      {inf, {"INF", "INF.00", "INF", "INF", "INF", "INF.00", "INF", "INF", "INF.0"}},
      {nan, {"NAN(000)", "NAN(000).00", "NAN(000)", "NAN(000)", "NAN(000)", "NAN(000).00", "NAN(000)", "NAN(000)", "NAN(000).0"}},
  };
  for (size_t f = 0; f < std::size(formats); ++f) {
    numberformatscope scope(formats[f]);
    for (const realcase& c : cases) EXPECT_EQ(formatted(c.value), c.texts[f]) << formats[f] << " " << c.value;
  }
}

// The length of a number is counted from its digits where they alone make its text: it is the
// length of the text written, under every kind of format, and the length the text itself gives.
TEST(NumberFormat, TheLengthOfANumberIsTheLengthOfItsText) {
  // This format makes the longest text a Str255 can hold, so a counted length must stop at 255 as
  // the written one does.
  const std::string longest(255, '0');
  const std::string_view formats[] = {"0.######", "0.00", "000", "#.##", "0", "00.00##", "0.################", longest};
  const double inf = std::numeric_limits<double>::infinity();
  // The reals surround the limits where the digits alone no longer make the text: 1e15, 2^53, and
  // values with a fraction or without a finite size. 9007199254740993 has no double of its own and
  // is rounded to 9007199254740992.
  const double reals[] = {0,    -0.0,        9,          -10,         99.0,   1000,   1e15,  1e15 + 1, 999999999999999,
                          1e16, 1e20,        1e300,      -1e300,      0.5,    -0.25,  1.0 / 3, 2.995,  0.004999,
                          inf,  -inf,        std::nan(""), 9007199254740991.0, 9007199254740992.0, 9007199254740994.0,
                          -9007199254740993.0, 4294967296.0, 1e-300};
  const SInt32 integers[] = {0, 1, -1, 9, 10, -99, 100, 9999, 10000, 123456789, 2147483647, -2147483647 - 1};
  auto check = [](fred* f, std::string_view format) {
    Str255 text;
    formatnumbertext(f, text);
    // The first byte of the written text is its length.
    EXPECT_EQ(numbertextlength(f), text[0]) << format << " " << pascal(text);
    // readlength replaces a value by its length, so it works on a copy. The copy is made while f
    // is still a number, because getfredsize below may turn f into text.
    fred counted = *f;
    readlength(&counted);
    EXPECT_EQ(counted.format, kFredLong);
    EXPECT_EQ(counted.number, getfredsize(f)) << format << " " << pascal(text);
  };
  for (const std::string_view format : formats) {
    numberformatscope scope(format);
    for (const double x : reals) {
      fred f;
      doubletonewfred(x, &f);
      check(&f, format);
      disposfred(&f);
    }
    for (const SInt32 n : integers) {
      fred f;
      longtonewfred(n, &f);
      check(&f, format);
      disposfred(&f);
    }
  }
}

TEST(NumberFormat, PointIsAlwaysTheFullStop) {
  // Only EXPECT checks stand between saving and restoring. An ASSERT would leave the test early
  // and keep the changed separator for the tests that follow.
  const SInt16 saved = decimalchar;
  decimalchar = ',';
  numberformatscope scope("0.00");
  // The written point ignores the local separator, although reading accepts it.
  EXPECT_EQ(formatted(2.5), "2.50");
  decimalchar = saved;
}

TEST(NumberText, FifteenDigitText) {
  // The limit is the size of a Str255: 1e255 would need 256 digits and gives "Overflow", while
  // 1e254, checked below, needs exactly 255. A value too close to zero, such as 2.5e-300, gives
  // the same word.
  const std::pair<double, std::string_view> cases[] = {
      {1.0 / 3, "0.333333333333333"},
      {100, "100"},
      {1e20, "100000000000000000000"},
      {0.00001, "0.00001"},
      {-2.5, "-2.5"},
      {-0.0, "0"},
      {1e255, "Overflow"},
      {2.5e-300, "Overflow"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
  };
  for (const auto& [x, text] : cases) EXPECT_EQ(plain(x), text) << x;
  EXPECT_EQ(plain(1e254), "1" + std::string(254, '0'));
  EXPECT_EQ(plain(1e-254), "0." + std::string(253, '0'));  // cut to 255: the 1 is lost
  const std::string nan = plain(std::nan(""));
  EXPECT_EQ(nan.substr(0, 4), "NAN(");
  // "NAN(", three characters and ")" make 8. The three characters are not compared here.
  EXPECT_EQ(nan.size(), 8u);
  EXPECT_EQ(nan.back(), ')');
}

TEST(NumberText, FixedStyleKeepsThePointOfAZeroFraction) {
  // Trailing zeros are cut, but a value that rounds to zero keeps its point, so 0.001 with 2
  // digits gives "0." and not "0".
  EXPECT_EQ(plain(0.001, kStyleFixed, 2), "0.");
  EXPECT_EQ(plain(2.5, kStyleFixed, 2), "2.5");
  // The fixed style answers "?" where the floating style says "Overflow".
  EXPECT_EQ(plain(1e300, kStyleFixed, 2), "?");
}

// The fixed style rounds as printf's "%.*f" does: to nearest, a tie of the binary value to even.
TEST(NumberText, FixedStyleRoundsAsPrintfDoes) {
  // The double nearest to 1.005 lies just below it, so it rounds to 1.00 and is cut to "1",
  // without the point that a zero keeps. 0.5 and 2.5 are exact ties and go to the even neighbours
  // 0 and 2.
  const std::tuple<double, short, std::string_view> cases[] = {
      {0.125, 2, "0.12"}, {0.375, 2, "0.38"}, {2.675, 2, "2.67"}, {1.005, 2, "1"},
      {0.5, 0, "0"},      {1.5, 0, "2"},      {2.5, 0, "2"},      {-1.25, 1, "-1.2"},
      {1234.5678, 3, "1234.568"},             {1e-7, 6, "0."},    {123456789.987654321, 6, "123456789.987654"},
  };
  for (const auto& [x, digits, text] : cases) EXPECT_EQ(plain(x, kStyleFixed, digits), text) << x << " " << digits;
}

TEST(NumberSyntax, ClassifiesTexts) {
  // 1 is a whole number, 2 a number with a point, even one with no digits after it as in "12.",
  // and 0 is no number. Spaces around the digits are allowed, but a tab, a plus sign, an exponent
  // or a thousands comma is not.
  const std::pair<std::string_view, short> cases[] = {
      {"12", 1},   {"  12  ", 1}, {"-12", 1}, {"-.5", 2}, {"1.5", 2}, {"12.", 2}, {"1.2.3", 0}, {"12-", 0},
      {".", 0},    {"-", 0},      {"", 0},    {"   ", 0}, {"1e5", 0}, {"+1", 0},  {"1 2", 0},   {"1,000", 0},
      {"\t1", 0},
  };
  for (const auto& [text, kind] : cases) EXPECT_EQ(stringisnumber(pstr(text)), kind) << text;
}

struct readcase {
  std::string_view text;
  short err;
  double value;
};

// Texts of digits are read at once, the others through the full parser; both give the same.
TEST(NumberText, ReadsDigitsAsTheFullParserDoes) {
  // An empty text reads as 0 without an error, although stringisnumber doesn't call it a number.
  // Seventeen digits are more than a double can hold exactly, so that text must round to the same
  // double as the literal beside it.
  const readcase cases[] = {
      {"12", 0, 12},         {" 12 ", 0, 12},       {"-12", 0, -12},    {"007", 0, 7},
      {"-0", 0, -0.0},       {"1.5", 0, 1.5},       {"-", 12, 0},       {"- 1", 12, 0},
      {"12a", 12, 0},        {"1 2", 12, 0},        {"+1", 12, 0},      {"999999999999999", 0, 999999999999999.0},
      {"12345678901234567", 0, 12345678901234567.0}, {"", 0, 0},
  };
  for (const readcase& c : cases) {
    double value = -1;
    EXPECT_EQ(stringtodouble(pstr(c.text), &value), c.err) << c.text;
    // After an error the value is not looked at, since nothing is promised about it.
    if (c.err == 0) {
      EXPECT_EQ(value, c.value) << c.text;
      // -0.0 and 0.0 compare as equal, so the sign is checked separately; "-0" must keep it.
      EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
    }
  }
  // A separator that is a digit makes that digit the point.
  const SInt16 saved = decimalchar;
  decimalchar = '5';
  double value = 0;
  EXPECT_EQ(stringtodouble(pstr("152"), &value), 0);
  EXPECT_EQ(value, 1.2);
  decimalchar = saved;
}

// isNumber's test reads the text where it lies: it answers as the full parser does for the text's
// first 255 bytes, whatever the local separator.
TEST(NumberText, TellsANumberAsTheFullParserReadsIt) {
  // Both long texts pass 255 bytes, the most a Pascal string can hold, so they test that the
  // reading stops there and doesn't fail.
  const std::string longdigits(300, '7');
  const std::string longfraction = "0." + std::string(300, '3');
  const std::string_view texts[] = {"12",  " 12 ", "-12", "-",   "1.5",  "12.", ".5",   "-.5",  ".",    "1e5",
                                    "1 2", "12a",  "+1",  "",    "   ",  "0x1", "1,5",  "1.2.3", "\t1", "- 1",
                                    "1234567890123456", "-999999999999999", longdigits, longfraction, "12\r", "alpha", " -x", "-.", " ,5", "x1"};
  const SInt16 saved = decimalchar;
  for (const SInt16 local : {SInt16('.'), SInt16(','), SInt16('5')}) {
    decimalchar = local;
    for (const std::string_view text : texts) {
      double value = 0;
      // The full parser supplies the expected answer, so a new case needs only its text. The text
      // is cut to 255 bytes for the parser, while readsasnumber gets all of it and must stop by
      // itself.
      EXPECT_EQ(readsasnumber(text), stringtodouble(pstr(text.substr(0, 255)), &value) == 0)
          << text << " with " << char(local);
    }
  }
  decimalchar = saved;
}

TEST(NumberSyntax, AcceptsTheLocalSeparator) {
  const SInt16 saved = decimalchar;
  decimalchar = ',';
  EXPECT_EQ(stringisnumber(pstr("1,5")), 2);
  // The local separator may take the place of the point but not stand beside one: "1,5.2" has two
  // separators and is no number.
  EXPECT_EQ(stringisnumber(pstr("1,5.2")), 0);
  EXPECT_EQ(stringisnumber(pstr(",")), 0);
  decimalchar = '.';
  // The same text as above is refused once the comma is no longer the local separator.
  EXPECT_EQ(stringisnumber(pstr("1,5")), 0);
  decimalchar = saved;
}

TEST(IntegerFields, ScansDecimalIntegers) {
  // The targets start at -1, so an untouched one can be told from one that was stored.
  SInt32 a = -1, b = -1, c = -1, d = -1;
  // The scan ends at the x with two fields stored, and the 30 behind it is not reached. Here "%ld"
  // stores into a 32-bit SInt32, whatever the size of a long is on the platform.
  EXPECT_EQ(Sscanf("10 20 x 30", "%ld%ld%ld%ld", &a, &b, &c, &d), 2);
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 20);
  EXPECT_EQ(c, -1);
  EXPECT_EQ(Sscanf("1:2:3:4", "%ld:%ld:%ld:%ld", &a, &b, &c, &d), 4);
  EXPECT_EQ(d, 4);
  // The ":" in the format must match the text. The "-" doesn't, so only the first field counts.
  EXPECT_EQ(Sscanf("1-2", "%d:%d", &a, &b), 1);
  // A conversion the scanner doesn't know makes the whole call return -1 and not the number of
  // fields read before it.
  EXPECT_EQ(Sscanf("1 2", "%d %x", &a, &b), -1);
  EXPECT_EQ(Sscanf("7 ", "%d %d", &a, &b), 1);
  // A number too large for 32 bits still counts as read and is held at the largest value,
  // 2147483647.
  EXPECT_EQ(Sscanf("-5 99999999999", "%d %d", &a, &b), 2);
  EXPECT_EQ(a, -5);
  EXPECT_EQ(b, 2147483647);
}

}  // namespace
