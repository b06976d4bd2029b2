// Length-prefixed strings, text handles, comparisons, the text search and geometry texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

#include "script/atom.h"
#include "shell/globals.h"
#include "tests/values/valuetesting.h"
#include "values/strings.h"
#include "values/textcompare.h"

namespace {

TEST(PascalStrings, AppendsCutAt255) {
  pstr dest(std::string(250, 'd'));
  appendstring(pstr("0123456789"), dest.bytes);
  EXPECT_EQ(pascal(dest), std::string(250, 'd') + "01234");
  pstr full(std::string(255, 'f'));
  pstrcat(full.bytes, pstr("x"));
  EXPECT_EQ(full.bytes[0], 255);
  pstr small("ab");
  pstrcat(small.bytes, pstr("cd"));
  EXPECT_EQ(pascal(small), "abcd");
  Str255 copy;
  pstrcpy(copy, pstr("hello"));
  EXPECT_EQ(pascal(copy), "hello");
  Str255 number;
  longtostring(-2147483647 - 1, number);
  EXPECT_EQ(pascal(number), "-2147483648");
}

TEST(PascalStrings, BooleansAndEquality) {
  const std::pair<std::string_view, short> words[] = {{"true", 1}, {"TRUE", 1}, {"fAlSe", 0}};
  for (const auto& [word, value] : words) {
    SInt16 flag = 7;
    EXPECT_EQ(stringtobool(pstr(word), &flag), 0) << word;
    EXPECT_EQ(flag, value);
  }
  for (const std::string_view word : {"true ", " true", "yes", "", "tru"}) {
    SInt16 flag = 7;
    EXPECT_EQ(stringtobool(pstr(word), &flag), 15) << word;
    EXPECT_EQ(flag, 7);
  }
  EXPECT_EQ(myequalstring(pstr("CardName"), pstr("CARDNAME")), 1);
  EXPECT_EQ(myequalstring(pstr("a"), pstr("a ")), 0);
  EXPECT_EQ(myequalstring(pstr("\x83"), pstr("\x8e")), 0);  // accented letters are not folded
}

TEST(PascalStrings, LocToRectCentresKeepingTheSize) {
  Rect r{0, 0, 11, 21};  // width 21, height 11
  loctorect(100, 50, &r);
  EXPECT_EQ(r.left, 90);
  EXPECT_EQ(r.top, 45);
  EXPECT_EQ(r.right, 111);
  EXPECT_EQ(r.bottom, 56);
}

TEST(HandleStrings, HandToStringDropsTrailingNulsAndCuts) {
  Str255 out;
  Handle h = texthandle(std::string_view("abc\0\0", 5));
  handtostring(h, out);
  EXPECT_EQ(pascal(out), "abc");
  DisposeHandle(h);
  h = texthandle(std::string(300, 'x'));
  handtostring(h, out);
  EXPECT_EQ(out[0], 255);
  DisposeHandle(h);
  handtostring(nullptr, out);
  EXPECT_EQ(out[0], 0);
}

TEST(HandleStrings, AppendTruncateKeepsHeadAndTail) {
  std::string text;
  for (int i = 0; i < 300; ++i) text.push_back(char('A' + i % 26));
  Handle h = texthandle(text);
  pstr dest("abc");
  appendtruncatehandtostring(h, dest.bytes);
  EXPECT_EQ(pascal(dest), "abc" + text.substr(0, 124) + "..." + text.substr(300 - 125));
  EXPECT_EQ(dest.bytes[0], 255);
  pstr almostfull(std::string(254, 'z'));
  appendtruncatehandtostring(h, almostfull.bytes);
  EXPECT_EQ(pascal(almostfull), std::string(254, 'z') + "A");
  pstr shortdest("ab");
  Handle small = texthandle("cd");
  appendtruncatehandtostring(small, shortdest.bytes);
  EXPECT_EQ(pascal(shortdest), "abcd");
  DisposeHandle(h);
  DisposeHandle(small);
}

TEST(HandleStrings, WritersAndNewHandles) {
  Handle h = texthandle("old text");
  EXPECT_EQ(stringtohand(pstr("new"), h), 0);
  EXPECT_EQ(handtext(h), "new");
  EXPECT_EQ(stringandhand(pstr("er"), h), 0);
  EXPECT_EQ(appendstringtohand(pstr("!"), h), 0);
  EXPECT_EQ(appendcharhand(h, '?'), 0);
  EXPECT_EQ(handtext(h), "newer!?");
  appendstop(h);
  EXPECT_EQ(handtext(h), std::string("newer!?\r\0", 9));
  EXPECT_EQ(stringtohand(pstr("x"), nullptr), 1);
  EXPECT_EQ(stringandhand(pstr("x"), nullptr), 1);

  Handle copy = nullptr;
  EXPECT_EQ(handtonewh(h, &copy), 0);
  EXPECT_EQ(handtext(copy), handtext(h));
  DisposeHandle(copy);
  EXPECT_EQ(handtonewh(nullptr, &copy), 0);
  EXPECT_EQ(handtext(copy), "");
  DisposeHandle(copy);
  EXPECT_EQ(stringtonewstoph(pstr("go"), &copy), 0);
  EXPECT_EQ(handtext(copy), std::string("go\r\0", 4));
  DisposeHandle(copy);
  EXPECT_EQ(ptrtonewh("bytes", 3, &copy), 0);
  EXPECT_EQ(handtext(copy), "byt");
  DisposeHandle(copy);

  Handle dest = texthandle("something long");
  EXPECT_EQ(handtohand(h, dest), 0);
  EXPECT_EQ(handtext(dest), handtext(h));
  EXPECT_EQ(handtohand(nullptr, dest), 0);
  EXPECT_EQ(GetHandleSize(dest), 0);
  DisposeHandle(dest);
  DisposeHandle(h);
}

TEST(HandleStrings, MemoryShortageGives37AndKeepsTheTarget) {
  const long live = LiveHandleCount();
  Handle h = texthandle("keep");
  SimulateMemoryShortage(0);
  Handle out = reinterpret_cast<Handle>(1);
  EXPECT_EQ(stringtonewh(pstr("x"), &out), 37);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(handtonewstoph(h, &out), 37);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(stringtohand(pstr("longer text"), h), 37);
  EXPECT_EQ(stringandhand(pstr("more"), h), 37);
  Handle source = h;
  Handle dest = nullptr;
  SimulateMemoryShortage(-1);
  dest = texthandle("ab");
  SimulateMemoryShortage(0);
  EXPECT_EQ(handtohand(source, dest), 37);
  SimulateMemoryShortage(-1);
  EXPECT_EQ(handtext(h), "keep");
  EXPECT_EQ(handtext(dest), "ab");
  DisposeHandle(dest);
  DisposeHandle(h);
  EXPECT_EQ(LiveHandleCount(), live);
}

TEST(HandleStrings, StripNullTerminator) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {std::string_view("ab\0", 3), "ab"}, {std::string_view("\0", 1), std::string_view("\0", 1)}, {"ab", "ab"},
      {"", ""}};
  for (const auto& [before, after] : cases) {
    Handle h = texthandle(before);
    stripnullterminator(h);
    EXPECT_EQ(handtext(h), after);
    DisposeHandle(h);
  }
  stripnullterminator(nullptr);
}

TEST(HandleStrings, TokenTexts) {
  const char script[] = "put \"abc\" into x \"open";
  unsigned char name[] = "\x04NAME";
  const atom word{0, 3, -1, 0, nullptr, 0};
  const atom named{0, 3, -1, 0, name, 0};
  const atom quoted{0, 5, -1, 4, nullptr, 0};
  const atom open{0, 5, -1, 17, nullptr, 0};
  const atom one{0, 1, -1, 4, nullptr, 0};
  const atom empty{0, 2, -1, 0, nullptr, 0};
  const char emptyquote[] = "\"\"";
  Handle h = nullptr;
  EXPECT_EQ(atomtonewh(&word, script, &h), 0);
  EXPECT_EQ(handtext(h), "put");
  DisposeHandle(h);
  EXPECT_EQ(atomtonewh(&named, script, &h), 0);
  EXPECT_EQ(handtext(h), "NAME");
  DisposeHandle(h);
  EXPECT_EQ(quotetonewh(&quoted, script, &h), 0);
  EXPECT_EQ(handtext(h), "abc");
  DisposeHandle(h);
  EXPECT_EQ(quotetonewh(&empty, emptyquote, &h), 0);
  EXPECT_EQ(handtext(h), "");
  DisposeHandle(h);
  EXPECT_EQ(quotetonewh(&open, script, &h), 58);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(quotetonewh(&one, script, &h), 58);
}

TEST(Comparisons, HandlesApartFromCase) {
  Handle empty1 = texthandle(""), empty2 = texthandle("");
  Handle lower = texthandle("abc"), upper = texthandle("ABC");
  Handle eacute = texthandle("\x83"), Eacute = texthandle("\x8e");
  Handle high1 = texthandle("\xa0"), high2 = texthandle("\xa1");
  EXPECT_EQ(equalhands(empty1, empty2), 1);
  EXPECT_EQ(equalhands(nullptr, nullptr), 1);
  EXPECT_EQ(equalhands(nullptr, empty1), 0);
  EXPECT_EQ(equalhands(lower, upper), 1);
  EXPECT_EQ(equalhands(eacute, Eacute), 0);
  EXPECT_EQ(equalhands(high1, high2), 0);
  EXPECT_EQ(equalmehands(lower, upper), 0);
  EXPECT_EQ(equalmehands(lower, lower), 1);
  Handle longer = texthandle("abcdefghij"), longer2 = texthandle("abcdefghiJ");
  EXPECT_EQ(equalmehands(longer, longer2), 0);
  EXPECT_EQ(equalhands(longer, longer2), 1);
  for (Handle h : {empty1, empty2, lower, upper, eacute, Eacute, high1, high2, longer, longer2}) DisposeHandle(h);
  EXPECT_EQ(equalchars("ABC", "abd", 2), 1);
  EXPECT_EQ(equalchars("ABC", "abd", 3), 0);
  EXPECT_EQ(equalchars("x", "y", 0), 1);
}

long search(std::string_view text, std::string_view pattern) {
  return domeststringoff(text.data(), long(text.size()), pattern.data(), long(pattern.size()));
}

TEST(Comparisons, SearchFindsTheLeftmostMatchApartFromCase) {
  const std::tuple<std::string_view, std::string_view, long> cases[] = {
      {"abcdcd", "CD", 3}, {"abc", "", 1},     {"ab", "abc", 0},           {"hello world", "WORLD", 7},
      {"aaaaab", "ab", 5}, {"abcabc", "x", 0}, {"xyzxyzxyzxyz", "zxy", 3}, {"abababab", "bab", 2},
  };
  for (const auto& [text, pattern, at] : cases) EXPECT_EQ(search(text, pattern), at) << text << " " << pattern;
  std::string big(1000, 'a');
  const std::string pattern(300, 'b');
  big.replace(600, 300, pattern);
  EXPECT_EQ(search(big, pattern), 601);  // pattern over 256 bytes: the plain scan
  std::string haystack(5000, '.');
  haystack.replace(4000, 6, "NeEdLe");
  EXPECT_EQ(search(haystack, "needle"), 4001);
  SimulateMemoryShortage(0);  // a shortage changes nothing: the search allocates nothing
  EXPECT_EQ(search(haystack, "needle"), 4001);
  SimulateMemoryShortage(-1);
}

// Short texts are scanned and long ones searched with a skip table: either way the first match
// apart from case, as a scan from the start finds it.
TEST(Comparisons, SearchFindsTheSameMatchInShortAndLongTexts) {
  auto firstmatch = [](std::string_view text, std::string_view pattern) {
    for (size_t at = 0; at + pattern.size() <= text.size(); ++at) {
      if (equalchars(text.data() + at, pattern.data(), long(pattern.size()))) return long(at + 1);
    }
    return 0L;
  };
  const std::string_view patterns[] = {",", "X", "xY", "Row7", "zzz"};
  for (const size_t size : {1, 3, 20, 1023, 1024, 5000}) {
    std::string text;
    for (size_t i = 0; text.size() < size; ++i) text += "row" + std::to_string(i) + ",xy;";
    text.resize(size);
    text.back() = 'x';
    for (const std::string_view pattern : patterns) {
      EXPECT_EQ(search(text, pattern), firstmatch(text, pattern)) << size << " " << pattern;
    }
  }
}

TEST(Comparisons, PathTests) {
  EXPECT_EQ(textispath("Disk:file", 9), 1);
  EXPECT_EQ(textispath("a/b/c", 5), 0);
  EXPECT_EQ(textispath(":", 0), 0);
  EXPECT_EQ(cstringispath("file:"), 1);
  EXPECT_EQ(cstringispath("/usr/bin"), 0);
}

TEST(GeometryTexts, RectanglesAndPointsLeaveTheTextAlone) {
  const std::string text = "10,20,110,220";
  std::string copy = text;
  Rect r;
  EXPECT_EQ(textorect(copy.c_str(), &r), 1);
  EXPECT_EQ(copy, text);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.bottom, 220);
  EXPECT_EQ(r.right, 110);
  EXPECT_EQ(textorect("10,20,110", &r), 0);
  EXPECT_EQ(r.top | r.left | r.bottom | r.right, 0);
  EXPECT_EQ(textorect("1,2,3", &r), 0);
  EXPECT_EQ(textorect("1,,2,,3,,4,5", &r), 1);
  EXPECT_EQ(r.right, 3);
  EXPECT_EQ(r.bottom, 4);
  EXPECT_EQ(textorect(" 5px,x,-3,70000", &r), 1);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, -3);
  EXPECT_EQ(r.bottom, SInt16(70000));
  Point p;
  EXPECT_EQ(textopoint("5,7", &p), 1);
  EXPECT_EQ(p.h, 5);
  EXPECT_EQ(p.v, 7);
  EXPECT_EQ(textopoint("5,", &p), 0);
  EXPECT_EQ(textopoint("12345", &p), 0);
  EXPECT_EQ(p.h | p.v, 0);
}

TEST(Signatures, HashClearsAndHintsContain) {
  UInt8 a[kSignatureBytes];
  UInt8 b[kSignatureBytes];
  std::memset(a, 0xff, sizeof a);
  hash(a, "text", 4);
  for (const UInt8 byte : a) EXPECT_EQ(byte, 0);
  std::memset(b, 0, sizeof b);
  for (const SInt16 vector : {0, 1}) {
    mainglobals.altivec = vector;
    a[0] = 0x01;
    b[0] = 0x03;
    EXPECT_EQ(goodhint(a, b), 1);
    a[31] = 0x80;
    EXPECT_EQ(goodhint(a, b), 0);
    b[31] = 0x80;
    EXPECT_EQ(goodhint(a, b), 1);
    a[0] = a[31] = b[0] = b[31] = 0;
  }
  mainglobals.altivec = 0;
}

}  // namespace
