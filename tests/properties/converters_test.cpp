// Converters between the words of the script language and the engine's codes.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "properties/propertyconverters.h"
#include "statement.h"
#include "values/fred.h"

namespace {

std::string made(short err, fred* value) {
  EXPECT_EQ(err, 0);
  std::string text = valuetext(*value);
  disposfred(value);
  return text;
}

struct modecase {
  const char* word;
  short patternform;
  short style;
  short err;
  short mode;
};

TEST(Converters, StyleListsInBitOrder) {
  Str255 text;
  stylelist(0, text);
  EXPECT_EQ(pascaltext(text), "plain");
  stylelist(4 | 1, text);
  EXPECT_EQ(pascaltext(text), "bold,underline");
  stylelist(255, text);
  EXPECT_EQ(pascaltext(text), "bold,italic,underline,outline,shadow,condense,extend,group");
}

TEST(Converters, InksBothWays) {
  fred value{};
  EXPECT_EQ(made(modetofred(12, 1, &value), &value), "gray3");
  EXPECT_EQ(made(modetofred(0, 1, &value), &value), "shad1");
  EXPECT_EQ(made(modetofred(36, 0, &value), &value), "transparent");
  EXPECT_EQ(made(modetofred(-1, 0, &value), &value), "mask");
  EXPECT_EQ(made(modetofred(99, 0, &value), &value), "unknown");
  EXPECT_EQ(modetofred(15, 1, &value), 2);
  EXPECT_EQ(modetofred(-1, 1, &value), 2);

  const modecase cases[] = {
      {"SHAD10", 1, 0, 0, 9}, {"gray5", 1, 0, 0, 14}, {"shad11", 1, 0, 2, 0}, {"shad", 1, 0, 2, 0},
      {"gray0", 1, 0, 2, 0},  {"dots2", 1, 0, 2, 0},  {"shadx", 1, 0, 13, 0}, {"mask", 0, 105, 0, -1},
      {"mask", 0, 100, 2, 0}, {"ADDMIN", 0, 0, 0, 39}, {"blend", 0, 0, 0, 32}, {"copy", 0, 0, 2, 0},
  };
  for (const auto& c : cases) {
    fred word{};
    ASSERT_EQ(textonewfred(c.word, &word), 0);
    short mode = 77;
    EXPECT_EQ(fredtomode(&word, c.patternform, c.style, &mode), c.err) << c.word;
    if (c.err == 0) {
      EXPECT_EQ(mode, c.mode) << c.word;
    }
    disposfred(&word);
  }
}

TEST(Converters, KindAndStyleWords) {
  Str255 text;
  EXPECT_EQ(spotkindstring(2, text), 0);
  EXPECT_EQ(pascaltext(text), "field");
  EXPECT_EQ(spotkindstring(3, text), 43);
  EXPECT_EQ(spotstylestring(300, text), 0);
  EXPECT_EQ(pascaltext(text), "rectangle");
  EXPECT_EQ(spotstylestring(303, text), 0);
  EXPECT_EQ(pascaltext(text), "scrollingList");
  for (short none : {208, 224, 227, 109, 0}) EXPECT_EQ(spotstylestring(none, text), 43) << none;
}

TEST(Converters, ListStyles) {
  Str255 text;
  liststylenames(0, text);
  EXPECT_EQ(pascaltext(text), "selReset");
  liststylenames(130, text);
  EXPECT_EQ(pascaltext(text), "selOne,selFilled");
  liststylenames(1 | 8, text);
  EXPECT_EQ(pascaltext(text), "selReset");

  struct {
    const char* text;
    short err;
    short bits;
  } cases[] = {
      {"onlyOne,selFlip", 0, 132}, {"selOne, nonsense", 83, 128}, {"plain", 0, 0},
      {"selReset,draw", 0, 256},   {"", 0, 0},                    {"selExtend noDisjoint", 0, 96},
  };
  for (const auto& c : cases) {
    Str255 words;
    SetPascal(words, c.text);
    short bits = -1;
    EXPECT_EQ(getliststyles(words, &bits), c.err) << c.text;
    EXPECT_EQ(bits, c.bits) << c.text;
  }
}

TEST(Converters, AlignmentAndUnderlines) {
  Str255 word;
  short align = 9;
  SetPascal(word, "RIGHT");
  EXPECT_EQ(getalign(word, &align), 0);
  EXPECT_EQ(align, -1);
  SetPascal(word, "default");
  EXPECT_EQ(getalign(word, &align), 0);
  EXPECT_EQ(align, 0);
  SetPascal(word, "middle");
  EXPECT_EQ(getalign(word, &align), 2);

  fred value{};
  EXPECT_EQ(made(ulinestyletofred(fourcc("deft"), &value), &value), "none");
  EXPECT_EQ(made(ulinestyletofred(0, &value), &value), "none");
  EXPECT_EQ(made(ulinestyletofred(fourcc("-   "), &value), &value), "dash");
  EXPECT_EQ(made(ulinestyletofred(fourcc("zzzz"), &value), &value), "unknown");
  UInt32 code = 1;
  ASSERT_EQ(textonewfred("dotdash", &value), 0);
  EXPECT_EQ(fredtoulinestyle(&value, &code), 0);
  EXPECT_EQ(code, fourcc(".-  "));
  disposfred(&value);
  ASSERT_EQ(textonewfred("squiggle", &value), 0);
  EXPECT_EQ(fredtoulinestyle(&value, &code), 2);
  EXPECT_EQ(code, 0u);
  disposfred(&value);
}

TEST(Converters, RectangleParts) {
  const Rect odd{0, -3, 4, 0};  // top, left, bottom, right
  fred value{};
  EXPECT_EQ(made(rectoresult(tkloc, &odd, &value), &value), "-2,2");
  const Rect r{10, 20, 50, 80};
  EXPECT_EQ(made(rectoresult(tkrect, &r, &value), &value), "20,10,80,50");
  EXPECT_EQ(made(rectoresult(tkbotleft, &r, &value), &value), "20,50");
  EXPECT_EQ(made(rectoresult(tktopright, &r, &value), &value), "80,10");
  EXPECT_EQ(made(rectoresult(tkwidth, &r, &value), &value), "60");
  EXPECT_EQ(made(rectoresult(tkheight, &r, &value), &value), "40");
  value = fred{};
  EXPECT_EQ(rectoresult(4001, &r, &value), 0);
  EXPECT_EQ(value.fclass, 0);

  struct {
    SInt16 token;
    short h, v, n;
    Rect expected;
  } moves[] = {
      {tkwidth, 0, 0, 11, {0, 5, 10, 16}},       {tkheight, 0, 0, 4, {3, 0, 7, 20}},
      {tkloc, 50, 60, 0, {55, 40, 65, 60}},      {tkbottom, 0, 0, 30, {20, 0, 30, 20}},
      {tkbotright, 100, 100, 0, {90, 80, 100, 100}}, {tktopright, 100, 5, 0, {5, 80, 15, 100}},
      {tkleft, 0, 0, -5, {0, -5, 10, 15}},       {tkrect, 9, 9, 9, {0, 0, 10, 20}},
  };
  for (const auto& m : moves) {
    Rect rect{0, 0, 10, 20};
    makearect(m.token, m.h, m.v, m.n, &rect);
    EXPECT_EQ(rect.top, m.expected.top) << m.token;
    EXPECT_EQ(rect.left, m.expected.left) << m.token;
    EXPECT_EQ(rect.bottom, m.expected.bottom) << m.token;
    EXPECT_EQ(rect.right, m.expected.right) << m.token;
  }
}

class PointReading : public StatementTest {};

TEST_F(PointReading, WrittenAndHeldFormsAgree) {
  tokenizedscript assign("p");
  varentry entry{};
  ASSERT_EQ(createvars(assign.token(0), assign.chars(), vars, &entry), 0);
  ASSERT_EQ(textonewfred("30,40", reinterpret_cast<fred*>(*entry.value)), 0);

  for (const char* phrase : {"10 + 20, 2 * 20", "p"}) {
    tokenizedscript s(phrase);
    short h = 0;
    short v = 0;
    long used = 0;
    EXPECT_EQ(getloc(nullptr, s.token(0), s.chars(), vars, &used, &h, &v), 0) << phrase;
    EXPECT_EQ(h, 30) << phrase;
    EXPECT_EQ(v, 40) << phrase;
    EXPECT_EQ(s.token(int(used))->token, 0) << phrase;
  }
  tokenizedscript single("7");
  short h = 0;
  short v = 0;
  long used = 0;
  EXPECT_EQ(getloc(nullptr, single.token(0), single.chars(), vars, &used, &h, &v), 39);
  EXPECT_EQ(h, 7);
}

TEST_F(PointReading, Rectangles) {
  tokenizedscript written("1, 2, 3, 4");
  Rect r{};
  long used = 0;
  EXPECT_EQ(getrect(nullptr, written.token(0), written.chars(), vars, &used, &r), 0);
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.top, 2);
  EXPECT_EQ(r.right, 3);
  EXPECT_EQ(r.bottom, 4);
  EXPECT_EQ(used, 7);

  tokenizedscript held("\"5,6,7,8\"");
  EXPECT_EQ(getrect(nullptr, held.token(0), held.chars(), vars, &used, &r), 0);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.bottom, 8);
  EXPECT_EQ(used, 1);

  tokenizedscript three("1,2,3");
  Rect partial{};
  EXPECT_EQ(getrect(nullptr, three.token(0), three.chars(), vars, &used, &partial), 39);
  EXPECT_EQ(partial.right, 3);
  tokenizedscript word("1,x,3,4");
  EXPECT_EQ(getrect(nullptr, word.token(0), word.chars(), vars, &used, &partial), 13);
}

TEST(Converters, DelimiterCharacters) {
  fred value{};
  ASSERT_EQ(textonewfred("ab", &value), 0);
  SInt16 c = 0;
  EXPECT_EQ(getchardel(&value, &c), 0);  // one-byte text: the first character
  EXPECT_EQ(c, 'a');
  disposfred(&value);
  ASSERT_EQ(textonewfred("", &value), 0);
  EXPECT_EQ(getchardel(&value, &c), 2);
  disposfred(&value);
  longtonewfred(9, &value);
  EXPECT_EQ(getchardel(&value, &c), 0);
  EXPECT_EQ(c, 9);
  booltonewfred(1, &value);
  EXPECT_EQ(getchardel(&value, &c), 2);

  // Two-byte text: one or two bytes, the two as one big-endian character.
  Handle saved = mainglobals.settings;
  Handle settings = NewHandleClear(4);
  (*settings)[3] = 1;
  mainglobals.settings = settings;
  ASSERT_EQ(textonewfred("\x81\x40", &value), 0);
  EXPECT_EQ(getchardel(&value, &c), 0);
  EXPECT_EQ(UInt16(c), 0x8140);
  disposfred(&value);
  ASSERT_EQ(textonewfred("abc", &value), 0);
  EXPECT_EQ(getchardel(&value, &c), 2);
  disposfred(&value);
  mainglobals.settings = saved;
  DisposeHandle(settings);
}

}  // namespace
