// Counting and finding chunks, the position search, the word matcher and the key message texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

#include "platform/core/memory.h"
#include "shell/globals.h"
#include "tests/values/valuetesting.h"
#include "values/chunks.h"
#include "values/fred.h"
#include "values/fredtext.h"
#include "values/keymessages.h"
#include "values/pututil.h"
#include "values/textsearch.h"
#include "values/twobyte.h"

namespace {

// Default delimiters and single-byte mode (no settings resource).
class ChunkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mainglobals.itemdelimiter = ',';
    mainglobals.worddelimiter = ' ';
    mainglobals.linedelimiter = 13;
    mainglobals.settings = nullptr;
  }
  void TearDown() override {
    DisposeHandle(mainglobals.settings);
    mainglobals.settings = nullptr;
  }
  // Switches the settings resource's two-byte flag (read afresh by the routines that do).
  static void settwobyte(bool on) {
    if (mainglobals.settings == nullptr) mainglobals.settings = NewHandleClear(8);
    (*mainglobals.settings)[3] = on ? 1 : 0;
  }
};

struct textvalue {
  fred value{};
  explicit textvalue(std::string_view text) { charstonewfred(text.data(), long(text.size()), &value); }
  ~textvalue() { disposfred(&value); }
  long size() { return getfredsize(&value); }
};

struct found {
  std::string text;
  SInt32 del;
  SInt32 add;
};

found findin(std::string_view text, SInt16 type, long first, long last, bool twobyte = false) {
  textvalue v(text);
  long start = 0;
  long end = v.size();
  addcount = 0;
  if (twobyte) {
    intlchunkchar(&v.value, first, last, &start, &end, type);
  } else {
    domestchunkchar(&v.value, first, last, &start, &end, type);
  }
  EXPECT_LE(0, start);
  EXPECT_LE(start, end);
  EXPECT_LE(end, v.size());
  return {std::string(text.substr(size_t(start), size_t(end - start))), delcount, addcount};
}

long countin(std::string_view text, SInt16 type, bool twobyte = false) {
  textvalue v(text);
  return twobyte ? intlcountchar(&v.value, 0, v.size(), type) : domestcountchar(&v.value, 0, v.size(), type);
}

struct findcase {
  const char* text;
  SInt16 type;
  long first;
  long last;
  const char* result;
  SInt32 del;
  SInt32 add;
};

class FindCases : public ChunkTest, public ::testing::WithParamInterface<findcase> {};

TEST_P(FindCases, NarrowTheRange) {
  const findcase& c = GetParam();
  const found f = findin(c.text, c.type, c.first, c.last);
  EXPECT_EQ(f.text, c.result);
  EXPECT_EQ(f.del, c.del);
  EXPECT_EQ(f.add, c.add);
}

INSTANTIATE_TEST_SUITE_P(
    Chunks, FindCases,
    ::testing::Values(
        findcase{"abcdef", kChunkChar, 2, 4, "bcd", 0, 0}, findcase{"abcdef", kChunkChar, 5, 4, "", 0, 0},
        findcase{"abc", kChunkChar, 9, 9, "", 0, 0}, findcase{"abc", kChunkChar, 0, 0, "", 0, 0},
        findcase{"abc", kChunkChar, 2, 99, "bc", 0, 0},
        // Lines: the delimiter after the chunk goes with it; the last line takes the one before.
        findcase{"a\rb", kChunkLine, 1, 1, "a", 1, 0}, findcase{"a\rb", kChunkLine, 2, 2, "b", -1, 0},
        findcase{"a\rb", kChunkLine, 3, 3, "", 0, 1}, findcase{"a\rb", kChunkLine, 5, 5, "", 0, 3},
        findcase{"", kChunkLine, 3, 3, "", 0, 2}, findcase{"l1\rl2\rl3", kChunkLine, 2, 3, "l2\rl3", -1, 0},
        findcase{"a\r", kChunkLine, 2, 2, "", -1, 0},
        // Items.
        findcase{"a,b,c,d", kChunkItem, 3, 3, "c", 1, 0}, findcase{"a,,c", kChunkItem, 2, 2, "", 1, 0},
        // Words: runs of spaces and returns separate; a quoted word keeps both quotes.
        findcase{"a \"b c\" d", kChunkWord, 2, 2, "\"b c\"", 1, 0}, findcase{"a b  c", kChunkWord, 2, 2, "b", 2, 0},
        findcase{"  one\r two  ", kChunkWord, 2, 2, "two", 2, 0}, findcase{"a b", kChunkWord, 3, 3, "", 0, 0},
        findcase{"a b c d", kChunkWord, 2, 3, "b c", 1, 0}, findcase{"a b c", kChunkWord, 2, 9, "b c", 0, 0}));

struct countcase {
  const char* text;
  SInt16 type;
  long count;
};

class CountCases : public ChunkTest, public ::testing::WithParamInterface<countcase> {};

TEST_P(CountCases, CountChunks) {
  EXPECT_EQ(countin(GetParam().text, GetParam().type), GetParam().count) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Chunks, CountCases,
                         ::testing::Values(countcase{"a,b,", kChunkItem, 2}, countcase{"a,b, ", kChunkItem, 2},
                                           countcase{"a,b,c", kChunkItem, 3}, countcase{"", kChunkItem, 0},
                                           countcase{",", kChunkItem, 1}, countcase{" \r", kChunkItem, 0},
                                           countcase{"a\rb\r", kChunkLine, 2}, countcase{"a\rb", kChunkLine, 2},
                                           countcase{"\r", kChunkLine, 1}, countcase{"", kChunkLine, 0},
                                           countcase{" a \"b c\"  d ", kChunkWord, 3}, countcase{"   ", kChunkWord, 0},
                                           countcase{"abc", kChunkChar, 3}));

// The chunk of a value holding a handle text, read as the script's chunk phrases read it.
std::string chunkof(fred* value, SInt16 type, long first, long last = 0) {
  long start = 0;
  long end = getfredsize(value);
  domestchunkchar(value, first, last > 0 ? last : first, &start, &end, type);
  return std::string(fredaddr(value) + start, size_t(end - start));
}

// The line searches remember where they found their line; every later search, rising, falling,
// in another text or after any change to the text, must still find what a fresh scan finds. The
// texts are long enough for the finders to remember positions in them.
TEST_F(ChunkTest, RememberedPositionsNeverOutliveTheText) {
  fred v{};
  const char* text = "l1\rl2\rl3\rl4\rl5 and more, to pass the inline size and the shortest remembered";
  ASSERT_EQ(charstonewfred(text, long(std::strlen(text)), &v), 0);
  ASSERT_EQ(v.format, kFredHand);
  EXPECT_EQ(chunkof(&v, kChunkLine, 2), "l2");
  EXPECT_EQ(chunkof(&v, kChunkLine, 3), "l3");
  EXPECT_EQ(chunkof(&v, kChunkLine, 3, 4), "l3\rl4");
  EXPECT_EQ(chunkof(&v, kChunkLine, 2), "l2");
  EXPECT_EQ(chunkof(&v, kChunkItem, 2), " to pass the inline size and the shortest remembered");
  EXPECT_EQ(chunkof(&v, kChunkLine, 9), "");
  EXPECT_EQ(addcount, 4);

  // Same size, bytes changed in place after the resize every writer does first.
  EXPECT_EQ(chunkof(&v, kChunkLine, 3), "l3");
  SetHandleSize(v.texthand, GetHandleSize(v.texthand));
  std::memcpy(*v.texthand, "l1l2\r\r", 6);
  EXPECT_EQ(chunkof(&v, kChunkLine, 3), "l3");
  EXPECT_EQ(chunkof(&v, kChunkLine, 4), "l4");
  EXPECT_EQ(chunkof(&v, kChunkLine, 2), "");
  // Edited through Munger, and with another line delimiter.
  EXPECT_EQ(chunkof(&v, kChunkLine, 4), "l4");
  Munger(v.texthand, 0, nullptr, 2, "x\r", 2);
  EXPECT_EQ(chunkof(&v, kChunkLine, 4), "l3");
  mainglobals.linedelimiter = 'l';
  EXPECT_EQ(chunkof(&v, kChunkLine, 4), "4\r");

  // A new text, perhaps at the disposed one's address.
  mainglobals.linedelimiter = 13;
  EXPECT_EQ(chunkof(&v, kChunkLine, 6), "l5 and more, to pass the inline size and the shortest remembered");
  disposfred(&v);
  text = "m1\rm2 and more, to pass the inline size and the shortest remembered range";
  ASSERT_EQ(charstonewfred(text, long(std::strlen(text)), &v), 0);
  EXPECT_EQ(chunkof(&v, kChunkLine, 5), "");
  EXPECT_EQ(chunkof(&v, kChunkLine, 2), "m2 and more, to pass the inline size and the shortest remembered range");
  disposfred(&v);
}

// The word searches remember where they found their word too. Words rising through a text, each
// replaced as `put x into word i` or followed by text as `put x after word i` puts it (a quote,
// spaces, a line end or nothing), must come out as a fresh scan of a copy of the text finds them.
TEST_F(ChunkTest, RememberedWordsFollowEditsAtTheirStart) {
  const char* replacements[] = {"x", "q\"r", "", "  ", "a\rb", "s\" ", "long word"};
  fred v{};
  const std::string start = "one  \"two three\"four five\rsix seven, eight nine ten and more words past the size";
  ASSERT_EQ(charstonewfred(start.data(), long(start.size()), &v), 0);
  ASSERT_EQ(v.format, kFredHand);
  for (long i = 2; i < 14; ++i) {
    // Read before the fresh copy is, whose searches the finders would remember instead.
    const std::string words[] = {chunkof(&v, kChunkWord, i), chunkof(&v, kChunkWord, i + 1)};
    const std::string before(*v.texthand, size_t(GetHandleSize(v.texthand)));
    textvalue fresh(before);
    SCOPED_TRACE(before + " / word " + std::to_string(i));
    EXPECT_EQ(words[0], chunkof(&fresh.value, kChunkWord, i));
    EXPECT_EQ(words[1], chunkof(&fresh.value, kChunkWord, i + 1));
    long s = 0;
    long e = GetHandleSize(v.texthand);
    domestchunkchar(&v, i, i, &s, &e, kChunkWord);
    const char* with = replacements[i % 7];
    if (i % 2 == 0) s = e;
    ASSERT_EQ(doinsert(with, long(std::strlen(with)), v.texthand, s, e), 0);
  }
  // Another word delimiter tells other words.
  mainglobals.worddelimiter = ',';
  const std::string now(*v.texthand, size_t(GetHandleSize(v.texthand)));
  textvalue fresh(now);
  EXPECT_EQ(chunkof(&v, kChunkWord, 2), chunkof(&fresh.value, kChunkWord, 2));
  disposfred(&v);
}

TEST_F(ChunkTest, OtherDelimitersAreUsed) {
  mainglobals.itemdelimiter = ';';
  mainglobals.linedelimiter = '|';
  EXPECT_EQ(findin("a;b;c", kChunkItem, 2, 2).text, "b");
  EXPECT_EQ(countin("x|y|z", kChunkLine), 3);
  // A delimiter above 255 never matches in the counter.
  mainglobals.itemdelimiter = 0x812C;
  EXPECT_EQ(countin("a,b", kChunkItem), 1);
}

TEST_F(ChunkTest, TwoByteCharactersCountOnce) {
  // Three single-byte characters, then two two-byte characters.
  const std::string text = "abc\x82\xA0\x88\x9F";
  EXPECT_EQ(countin(text, kChunkChar, true), 5);
  EXPECT_EQ(findin(text, kChunkChar, 4, 4, true).text, "\x82\xA0");
  EXPECT_EQ(findin(text, kChunkChar, 4, 5, true).text, "\x82\xA0\x88\x9F");
  EXPECT_EQ(findin(text, kChunkChar, 6, 6, true).text, "");
  EXPECT_EQ(findin(text, kChunkChar, 5, 4, true).text, "");
  // A lead byte at the very end is one character and the walk stays inside the text.
  EXPECT_EQ(countin("ab\x82", kChunkChar, true), 3);
  EXPECT_EQ(findin("ab\x82", kChunkChar, 3, 3, true).text, "\x82");

  Handle h = NewHandle(Size(text.size()));
  BlockMove(text.data(), *h, Size(text.size()));
  EXPECT_EQ(getglyphcount(text), 5);
  long start = 3;
  long end = 7;
  settwobyte(true);
  adjustclickchunk(&start, &end, h);
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 5);
  DisposeHandle(h);
}

TEST_F(ChunkTest, TwoByteWordDelimiterMatchesAsAPair) {
  mainglobals.worddelimiter = SInt16(0x8140);  // the ideographic space
  const std::string text = "\x81\x40" "ab\x81\x40\x82\xA0" "c";
  long advance = 0;
  long wordstart = 0;
  ASSERT_EQ(intloneword(text.data(), long(text.size()), &advance, &wordstart), 1);
  EXPECT_EQ(wordstart, 2);
  EXPECT_EQ(advance, 4);
  ASSERT_EQ(intloneword(text.data() + 4, long(text.size()) - 4, &advance, &wordstart), 1);
  EXPECT_EQ(wordstart, 2);
  EXPECT_EQ(advance, 5);
  // Half a delimiter at the end is no delimiter, and the scan ends inside the text.
  ASSERT_EQ(intloneword("a\x81", 2, &advance, &wordstart), 1);
  EXPECT_EQ(advance, 2);
  EXPECT_EQ(intloneword("\x81\x40", 2, &advance, &wordstart), 0);
}

TEST_F(ChunkTest, ReadLengthCountsCharacters) {
  textvalue v("abc\x82\xA0");
  readlength(&v.value);
  EXPECT_EQ(v.value.format, kFredLong);
  EXPECT_EQ(v.value.number, 5);
  textvalue w("abc\x82\xA0");
  settwobyte(true);
  readlength(&w.value);
  EXPECT_EQ(w.value.number, 4);
}

// The length is counted without making the value text: it must be the count of the text the
// value would be made, for every kind of value, under every number format, in either mode.
TEST_F(ChunkTest, ReadLengthCountsTheTextTheValueWouldBecome) {
  static const std::string longtext = std::string(40, 'a') + "\x82\xA0";
  using maker = void (*)(fred*);
  const maker values[] = {
      [](fred* f) { longtonewfred(-2147483647 - 1, f); },
      [](fred* f) { longtonewfred(7, f); },
      [](fred* f) { doubletonewfred(2.5, f); },
      [](fred* f) { doubletonewfred(-1.0 / 3, f); },
      [](fred* f) { doubletonewfred(1e20, f); },
      [](fred* f) { doubletonewfred(-std::numeric_limits<double>::infinity(), f); },
      [](fred* f) { booltonewfred(1, f); },
      [](fred* f) { booltonewfred(0, f); },
      [](fred* f) { fooltonewfred(1, f); },
      [](fred* f) { fooltonewfred(0, f); },
      [](fred* f) { bytestonewfred("ab\x82\xA0", 4, f); },  // inline
      [](fred* f) { bytestonewfred("", 0, f); },
      [](fred* f) { charstonewfred(longtext.data(), long(longtext.size()), f); },
      [](fred* f) { charstonewfred("", 0, f); },
  };
  for (const std::string_view format : {"0.######", "0.00", "000", "#.#"}) {
    numberformatscope scope(format);
    for (const bool twobyte : {false, true}) {
      settwobyte(twobyte);
      for (size_t i = 0; i < std::size(values); ++i) {
        fred made{};
        values[i](&made);
        formatfred(&made, kFredHand);
        const long expected = twobyte ? getglyphcount(fredtextview(&made)) : getfredsize(&made);
        fred counted{};
        values[i](&counted);
        readlength(&counted);
        EXPECT_EQ(counted.format, kFredLong);
        EXPECT_EQ(counted.number, expected) << format << " two-byte " << twobyte << " value " << i;
        disposfred(&made);
        disposfred(&counted);
      }
    }
  }
}

TEST_F(ChunkTest, PositionSearch) {
  auto off = [](std::string_view text, std::string_view pattern) {
    return stringoff(text.data(), long(text.size()), pattern.data(), long(pattern.size()));
  };
  EXPECT_EQ(off("abcb", "b"), 2);
  EXPECT_EQ(off("Hello", "ELL"), 2);
  EXPECT_EQ(off("abc", "x"), 0);
  EXPECT_EQ(off("", ""), 1);
  EXPECT_EQ(off("ab", "abc"), 0);
  settwobyte(true);
  EXPECT_EQ(off("", ""), 0);
  EXPECT_EQ(off("x", ""), 1);
  // Positions count characters: the two-byte character before the match counts once.
  EXPECT_EQ(off("\x82\xA0" "Ab", "ab"), 2);
  // A pattern byte pair never matches half a two-byte character.
  EXPECT_EQ(off("\x82\xA0", "\xA0"), 0);
  EXPECT_EQ(off("a\x82\xA0" "b", "\x82\xA0" "B"), 2);
}

TEST_F(ChunkTest, WordMatcherModes) {
  auto match = [](std::string_view text, std::string_view pattern, SInt16 mode) {
    return stringinstring(text.data(), long(text.size()), pattern.data(), long(pattern.size()), mode);
  };
  EXPECT_EQ(match("the cat sat", "AT", kMatchChars), 1);
  EXPECT_EQ(tempbeg, 5);
  EXPECT_EQ(tempend, 7);
  EXPECT_EQ(match("concat cat", "cat", kMatchWhole), 1);
  EXPECT_EQ(tempbeg, 7);
  EXPECT_EQ(match("concatenate", "cat", kMatchWord), 0);
  EXPECT_EQ(match("a catalog", "cat", 0), 1);
  EXPECT_EQ(tempbeg, 2);
  EXPECT_EQ(tempend, 9);
  EXPECT_EQ(match("abc", "abcd", kMatchChars), 0);
  EXPECT_EQ(match("abc", "a", 42), 0);
}

TEST_F(ChunkTest, MatchOffsetsPastSixteenBits) {
  std::string text(70000, 'x');
  text += " needle";
  ASSERT_EQ(stringinstring(text.data(), long(text.size()), "needle", 6, kMatchWhole), 1);
  EXPECT_EQ(tempbeg, 70001);
  EXPECT_EQ(tempend, 70007);
}

TEST_F(ChunkTest, KeyMessageTexts) {
  char out[32] = "unchanged";
  EXPECT_EQ(keystrokestr(out, 'a'), 1);
  EXPECT_STREQ(out, "keyStroke \"a\"");
  settwobyte(true);
  std::strcpy(out, "unchanged");
  EXPECT_EQ(keystrokestr(out, 0x82), 0);
  EXPECT_STREQ(out, "unchanged");
  EXPECT_EQ(keystrokestr(out, 0xA0), 1);
  EXPECT_STREQ(out, "keyStroke \"\x82\xA0\"");
  EXPECT_EQ(keyinfieldstr(out, 'z'), 1);
  EXPECT_STREQ(out, "keyInField \"z\"");
  settwobyte(false);
}

TEST_F(ChunkTest, KeysThatCannotStandBetweenQuotesAreNamed) {
  char out[kKeyTextSize];
  for (bool twobyte : {false, true}) {
    settwobyte(twobyte);
    EXPECT_EQ(keystrokestr(out, '"'), 1);
    EXPECT_STREQ(out, "keyStroke quote");
    EXPECT_EQ(keyinfieldstr(out, '"'), 1);
    EXPECT_STREQ(out, "keyInField quote");
    EXPECT_EQ(keystrokestr(out, 0), 1);
    EXPECT_STREQ(out, "keyStroke numToChar(0)");
    EXPECT_EQ(keyinfieldstr(out, 0), 1);
    EXPECT_STREQ(out, "keyInField numToChar(0)");
  }
  settwobyte(false);
}

TEST_F(ChunkTest, FunctionKeysByKeyCode) {
  const std::pair<unsigned char, short> cases[] = {{0x7A, 1}, {0x78, 2}, {0x6D, 10}, {0x6A, 16}, {0x40, 17},
                                                   {0x50, 19}, {0x00, 0}, {0x24, 0}};
  for (const auto& [code, n] : cases) EXPECT_EQ(functionkeynumber(code), n) << int(code);
}

// Pieces of every length up to past the short copy's reach go in one after the other, each byte
// where it belongs and none past their end, also when a piece overlaps where it is copied to.
TEST(PieceCopy, EveryLengthLandsWholeAndAlone) {
  std::string source;
  for (int i = 0; i < 40; ++i) source.push_back(char('A' + i));
  for (size_t n = 0; n <= 20; ++n) {
    const std::string_view piece(source.data(), n);
    const std::string_view pieces[] = {piece, "-", piece};
    std::string to(2 * n + 8, '.');
    copypieces(to.data(), pieces);
    EXPECT_EQ(to, std::string(piece) + "-" + std::string(piece) + std::string(7, '.')) << n;
    std::string shifted = source;
    copyshort(shifted.data() + 1, shifted.data(), std::min<size_t>(n, 16));
    const size_t m = std::min<size_t>(n, 16);
    EXPECT_EQ(shifted.substr(1, m), source.substr(0, m)) << n;
    EXPECT_EQ(shifted.substr(m + 1), source.substr(m + 1)) << n;
  }
}

}  // namespace
