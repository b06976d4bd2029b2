// The tokenizer's rules: words, numbers, strings, operators, comments, lines and block links.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "script/hier.h"
#include "script/tokens.h"
#include "tests/script/scripttext.h"

namespace {

using std::string_literals::operator""s;

constexpr SInt16 EOL = tkendofline;
constexpr SInt16 END = tkendoftext;
constexpr SInt16 WORD = tkunknown;
constexpr SInt16 NUM = tknumber;
constexpr SInt16 STR = tkstring;

struct tokencase {
  std::string text;
  std::vector<SInt16> tokens;  // the text as tokenize sees it, CR NUL appended
};

// Names the case by its text, with unprintable bytes as \xNN.
void PrintTo(const tokencase& c, std::ostream* os) {
  if (c.text.empty()) *os << "(empty)";
  for (unsigned char b : c.text) {
    if (b >= 32 && b < 127) {
      *os << char(b);
    } else {
      static constexpr char hex[] = "0123456789ABCDEF";
      *os << "\\x" << hex[b >> 4] << hex[b & 15];
    }
  }
}

class TokenizeCases : public ::testing::TestWithParam<tokencase> {};

TEST_P(TokenizeCases, GiveTheseTokens) { EXPECT_EQ(tokennumbers(GetParam().text), GetParam().tokens); }

INSTANTIATE_TEST_SUITE_P(
    Rules, TokenizeCases,
    ::testing::Values(
        // Not-equal in its three forms; "a" is the article.
        tokencase{"a<>b", {11003, tkisnot, WORD, EOL, END}}, tokencase{"a\xAD" "b", {11003, tkisnot, WORD, EOL, END}},
        tokencase{"a aint b", {11003, tkisnot, WORD, EOL, END}},
        tokencase{"( ) , - ^ * / + & && < > <= >= = \xB2 \xB3",
                  {tkleftparen, tkrightparen, tkcomma, tkminus, tkpower, tkmult, tkdivide, tkplus, tkconcat,
                   tkcatspace, tklessthan, tkgreaterthan, tklessequal, tkgreaterequal, tkis, tklessequal,
                   tkgreaterequal, EOL, END}},
        tokencase{"a&&&b", {11003, tkcatspace, tkconcat, WORD, EOL, END}},
        // Comments: behind a statement, on a line of their own, on the first line.
        tokencase{"x--note\ry", {WORD, EOL, WORD, EOL, END}},
        tokencase{"put 1\r-- only a comment\r\rinto x", {2147, NUM, EOL, 10013, WORD, EOL, END}},
        tokencase{"-- first\rbeep", {EOL, 2009, EOL, END}}, tokencase{"x-y", {WORD, tkminus, WORD, EOL, END}},
        // Blank lines make no records; a line of blanks makes its own end of line.
        tokencase{"beep\r\r\rbeep", {2009, EOL, 2009, EOL, END}},
        tokencase{"beep\r  \rbeep", {2009, EOL, EOL, 2009, EOL, END}},
        // Continuation: the rest of the line after ¬ is ignored.
        tokencase{"put 1 \xC2\rinto x", {2147, NUM, 10013, WORD, EOL, END}},
        tokencase{"put 1 \xC2 junk\rinto x", {2147, NUM, 10013, WORD, EOL, END}},
        // then joins the line before; else begins a line.
        tokencase{"if x\rthen beep", {10012, WORD, tkthen, 2009, EOL, END}},
        tokencase{"if x then beep else go next",
                  {10012, WORD, tkthen, 2009, EOL, tkelse, 2076, 10015, EOL, END}},
        tokencase{"if x then beep\relse go", {10012, WORD, tkthen, 2009, EOL, tkelse, 2076, EOL, END}},
        // Strings, numbers, words.
        tokencase{"put \"abc", {2147, STR, EOL, END}}, tokencase{"put \"a b\" & x", {2147, STR, tkconcat, WORD, EOL, END}},
        tokencase{"12.5.3 .5", {NUM, NUM, EOL, END}}, tokencase{"abc.def x2 card1.x", {WORD, WORD, WORD, EOL, END}},
        tokencase{"2x", {NUM, WORD, EOL, END}},
        tokencase{"go card window", {2076, tkthis, tkwindow, EOL, END}},
        tokencase{"card cd", {tkcard, tkcard, EOL, END}},
        tokencase{"put 1\0into x"s, {2147, NUM, END}}, tokencase{"! # $ @ ?", {WORD, WORD, WORD, WORD, WORD, EOL, END}},
        tokencase{"_x \x8E" "t\xA7", {WORD, WORD, EOL, END}}, tokencase{"", {EOL, END}}));

TEST(Tokenize, CaseMakesNoDifference) {
  const auto upper = tokenizetext("PUT 1 INTO X");
  const auto lower = tokenizetext("put 1 into x");
  ASSERT_EQ(upper.size(), lower.size());
  for (std::size_t i = 0; i < upper.size(); ++i) {
    EXPECT_EQ(upper[i].token, lower[i].token);
    EXPECT_EQ(upper[i].offset, lower[i].offset);
    EXPECT_EQ(upper[i].length, lower[i].length);
  }
  EXPECT_EQ(tokennumbers(lower), (std::vector<SInt16>{2147, NUM, 10013, WORD, EOL, END}));
}

TEST(Tokenize, RecordsCoverTheirSourceBytes) {
  const auto t = tokenizetext("put  \"ab\" <= x1.5 --c");
  ASSERT_EQ(t.size(), 6u);
  const std::vector<std::pair<SInt32, SInt32>> spans = {{0, 3}, {5, 4}, {10, 2}, {13, 4}, {21, 1}, {22, 1}};
  for (std::size_t i = 0; i < spans.size(); ++i) {
    EXPECT_EQ(t[i].offset, spans[i].first) << i;
    EXPECT_EQ(t[i].length, spans[i].second) << i;
    EXPECT_EQ(t[i].name, nullptr);
    EXPECT_EQ(t[i].number, 0.0);
  }
  EXPECT_EQ(t[1].link, -1);  // a string; numbers too start unconverted
}

TEST(Tokenize, ElseTakesTheSpanOfTheRecordBeforeIt) {
  const auto t = tokenizetext("if x then beep else go");
  ASSERT_EQ(t[4].token, EOL);
  EXPECT_EQ(t[4].offset, t[3].offset);
  EXPECT_EQ(t[4].length, t[3].length);
}

TEST(Tokenize, LongLiteralsAndWordsKeepTheirLength) {
  const std::string literal = "\"" + std::string(40000, 'q') + "\"";
  const auto s = tokenizetext("put " + literal);
  ASSERT_GE(s.size(), 2u);
  EXPECT_EQ(s[1].token, STR);
  EXPECT_EQ(s[1].length, 40002);
  const auto w = tokenizetext(std::string(70000, 'w') + " x");
  EXPECT_EQ(w[0].token, WORD);
  EXPECT_EQ(w[0].length, 70000);
  EXPECT_EQ(w[1].offset, 70001);
  const auto three = tokenizetext(std::string(300, 'a'));
  EXPECT_EQ(three[0].token, WORD);
  EXPECT_EQ(three[0].length, 300);
}

TEST(Tokenize, ManyTokensGrowTheBlock) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "x ";
  const auto t = tokenizetext(text);
  ASSERT_EQ(t.size(), 5002u);
  EXPECT_EQ(t.back().token, END);
}

TEST(Tokenize, AppendsTheStopBytesToTheText) {
  ensurekeywordhash();
  Handle h = texthandle("beep");
  Handle tokens = nullptr;
  ASSERT_EQ(tokenize(h, &tokens), 0);
  ASSERT_EQ(GetHandleSize(h), 6);
  EXPECT_EQ((*h)[4], 13);
  EXPECT_EQ((*h)[5], 0);
  EXPECT_EQ(GetHandleSize(tokens), 3 * Size(sizeof(atom)));
  DisposeHandle(tokens);
  DisposeHandle(h);
}

TEST(Tokenize, ShortOfMemoryGives37) {
  ensurekeywordhash();
  std::string text;
  for (int i = 0; i < 100; ++i) text += "x ";
  Handle h = texthandle(text);
  Handle tokens = NewHandle(0);
  SimulateMemoryShortage(0);
  const short result = atomize(h, tokens, nullptr);
  SimulateMemoryShortage(-1);
  EXPECT_EQ(result, 37);
  DisposeHandle(tokens);
  DisposeHandle(h);
}

TEST(Tokenize, ATextWithoutItsEndBytesIsReadOnlyToItsEnd) {
  ensurekeywordhash();
  Handle h = texthandle("put \"abc");  // no CR NUL
  Handle tokens = NewHandle(0);
  ASSERT_EQ(atomize(h, tokens, nullptr), 0);
  EXPECT_EQ(tokennumbers(tokensof(tokens)), (std::vector<SInt16>{2147, STR, END}));
  DisposeHandle(tokens);
  DisposeHandle(h);
}

// Tokenizes on behalf of a compiled-script record.
struct compiled {
  hier owner{};
  std::vector<atom> tokens;
};

compiled atomizefor(std::string text) {
  ensurekeywordhash();
  compiled c;
  c.owner.firston = -1;
  c.owner.firstfun = -1;
  Handle h = texthandle(text + "\r"s + '\0');
  Handle tokens = NewHandle(0);
  EXPECT_EQ(atomize(h, tokens, &c.owner), 0);
  c.tokens = tokensof(tokens);
  DisposeHandle(tokens);
  DisposeHandle(h);
  return c;
}

int indexof(const std::vector<atom>& t, SInt16 token, int nth = 0) {
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i].token == token && nth-- == 0) return int(i);
  return -1;
}

TEST(HandlerChains, LinkTheNamesOfEachKind) {
  const auto c = atomizefor("on mouseUp\rbeep\rend mouseUp\rfunction twice n\rend twice\ron beep\rend beep\r"
                            "put on beep\rfunction abs\rend abs");
  const auto& t = c.tokens;
  EXPECT_EQ(c.owner.firston, 1);
  EXPECT_EQ(t[1].token, 2109);
  const int secondon = indexof(t, 2009, 1);  // the name after the second `on`
  ASSERT_EQ(t[secondon - 1].token, tkon);
  EXPECT_EQ(t[1].link, secondon);
  EXPECT_EQ(t[secondon].link, -1);  // `put on beep` is no handler head
  const int twice = indexof(t, tkfunction) + 1;
  EXPECT_EQ(c.owner.firstfun, twice);
  const int abs = indexof(t, 3001);
  EXPECT_EQ(t[twice].link, abs);
  EXPECT_EQ(t[abs].link, -1);
  EXPECT_EQ(mainglobals.handledtokens[handledtokenindex(2109)], 1);
  EXPECT_EQ(mainglobals.handledtokens[handledtokenindex(2009)], 1);
  EXPECT_EQ(mainglobals.handledtokens[handledtokenindex(3001)], 1);
}

TEST(HandlerChains, OnlyForACompiledScript) {
  // A function name after `on` and a command after `function` shadow nothing.
  const auto c = atomizefor("on sqrt\rend sqrt\rfunction answer\rend answer");
  EXPECT_EQ(mainglobals.handledtokens[handledtokenindex(3173)], 0);
  EXPECT_EQ(mainglobals.handledtokens[handledtokenindex(2004)], 0);
  tokenizetext("on openCard\rend openCard");
  EXPECT_EQ(mainglobals.handledtokens[handledtokenindex(2131)], 0);
}

TEST(BlockLinks, TryLinksToEachCatchAndTheEnd) {
  const auto t = tokenizetext("beep\rtry\rput 1\rcatch a\rcatch b\rend try\rbeep");
  const int trying = indexof(t, tktry), first = indexof(t, tkcatch), second = indexof(t, tkcatch, 1),
            end = indexof(t, tkend);
  EXPECT_EQ(t[trying].link, first);
  EXPECT_EQ(t[first].link, second);
  EXPECT_EQ(t[second].link, end);
  EXPECT_EQ(t[indexof(t, tktry, 1)].link, -1);  // the closing `try` is plain
}

TEST(BlockLinks, NestedBlocksRestoreTheEnclosingChain) {
  const auto t = tokenizetext("beep\rtry\rtry\rcatch e\rend try\rcatch f\rend try");
  const int outer = indexof(t, tktry), inner = indexof(t, tktry, 1);
  const int innercatch = indexof(t, tkcatch), outercatch = indexof(t, tkcatch, 1);
  const int innerend = indexof(t, tkend), outerend = indexof(t, tkend, 1);
  EXPECT_EQ(t[inner].link, innercatch);
  EXPECT_EQ(t[innercatch].link, innerend);
  EXPECT_EQ(t[outer].link, outercatch);
  EXPECT_EQ(t[outercatch].link, outerend);
}

TEST(BlockLinks, ABlockWithoutPartsLinksToItsEnd) {
  const auto t = tokenizetext("beep\rswitch x\rend switch");
  EXPECT_EQ(t[indexof(t, tkswitch)].link, indexof(t, tkend));
}

TEST(BlockLinks, SwitchAndCaseLikeTryAndCatch) {
  const auto t = tokenizetext("beep\rswitch x\rcase 1\rexit switch\rcase 2\rend switch");
  const int sw = indexof(t, tkswitch), c1 = indexof(t, tkcase), c2 = indexof(t, tkcase, 1), end = indexof(t, tkend);
  EXPECT_EQ(t[sw].link, c1);
  EXPECT_EQ(t[c1].link, c2);
  EXPECT_EQ(t[c2].link, end);
  EXPECT_EQ(t[indexof(t, tkswitch, 1)].link, -1);  // after exit
}

TEST(BlockLinks, AnOpenSwitchIsCutAtTheEndButAnOpenTryKeepsItsLinks) {
  const auto s = tokenizetext("beep\rswitch x\rcase 1\rcase 2");
  EXPECT_EQ(s[indexof(s, tkcase, 1)].link, -1);
  EXPECT_EQ(s[indexof(s, tkcase)].link, indexof(s, tkswitch));
  const auto t = tokenizetext("beep\rtry\rcatch e");
  EXPECT_EQ(t[indexof(t, tkcatch)].link, indexof(t, tktry));
}

TEST(BlockLinks, AFirstTokenIsWrittenUnchanged) {
  const auto t = tokenizetext("try\rcatch e\rend try");
  EXPECT_EQ(t[0].link, -1);
  EXPECT_EQ(t[indexof(t, tkcatch)].link, indexof(t, tkend));
}

}  // namespace
