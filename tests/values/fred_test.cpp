// Script values: inline and handle texts, copies, release and write-back, change of form,
// text editing, builders and the quad geometry.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

#include "script/atom.h"
#include "store/objectrecords.h"
#include "tests/values/valuetesting.h"
#include "values/fred.h"
#include "values/fredbuilders.h"
#include "values/quadgeometry.h"

namespace {

// Exercises the value record fred in its forms (inline text, text in a handle, integer, real,
// boolean) and in its classes, which decide what a release does with the handle. A test builds a
// value, changes it, compares its text through fredtextnow and ends it with disposfred. A
// temporary owns its handle, a bound copy writes its state back to the variable it came from, and
// a borrowed value leaves its handle alone. SimulateMemoryShortage(0) makes allocations fail until
// the call with -1, so everything between the two must expect failure. The last test covers the
// integer and fixed-point geometry of rectangles and quads.
class FredTest : public ValueTest {};

// A variable's own value record in a handle, and a bound working copy of it.
struct boundvariable {
  // The record names itself in boundrec, so each copy made from it carries the way back for the
  // write-back. Its own class is temporary, which makes it the owner of its text.
  explicit boundvariable(std::string_view text) {
    record = NewHandleClear(sizeof(fred));
    own() = fred{};
    own().fclass = kFredTemp;
    own().boundrec = record;
    stringtofred(pstr(text), &own());
  }
  // The text goes first, because its handle can be reached only through the record.
  ~boundvariable() {
    disposfred(&own());
    DisposeHandle(record);
  }
  // The handle is dereferenced anew on each call. The reference holds only while the block stays
  // where it is, so take it again after anything that may move memory.
  fred& own() { return *reinterpret_cast<fred*>(*record); }
  // A flat copy: a long text's handle is now shared by the copy and the variable, and only the
  // class tells them apart.
  fred copy() {
    fred f = own();
    f.fclass = kFredBound;
    return f;
  }
  Handle record;
};

TEST_F(FredTest, InlineLimitIs32Bytes) {
  fred f;
  // Inline text has a length byte in front, so 31 characters fill the 32 bytes and a 32nd forces a
  // handle.
  stringtonewfred(pstr(std::string(31, 'a')), &f);
  EXPECT_EQ(f.format, kFredInline);
  stringtofred(pstr(std::string(32, 'b')), &f);
  EXPECT_EQ(f.format, kFredHand);
  EXPECT_EQ(fredtextnow(f), std::string(32, 'b'));
  Handle spare = f.texthand;
  stringtofred(pstr("short"), &f);
  EXPECT_EQ(f.format, kFredInline);
  EXPECT_EQ(f.texthand, spare);  // kept for reuse
  // A non-null texthand doesn't mean that the text is in it, since inline text may sit beside a
  // spare handle. The format decides where to read.
  stringtofred(pstr(std::string(40, 'c')), &f);
  EXPECT_EQ(f.texthand, spare);
  disposfred(&f);
  EXPECT_EQ(f.fclass, kFredReleased);
  EXPECT_EQ(f.texthand, nullptr);

  // The same limit holds for text built from bytes and for a handle given away: 31 given bytes end
  // up inline.
  for (const size_t n : {31u, 32u}) {
    const std::string bytes(n, 'y');
    ASSERT_EQ(bytestonewfred(bytes.data(), long(n), &f), 0);
    EXPECT_EQ(f.format, n < 32 ? kFredInline : kFredHand) << n;
    EXPECT_EQ(fredtextnow(f), bytes);
    disposfred(&f);
    givehandtofred(texthandle(std::string(n, 'g')), &f);
    EXPECT_EQ(f.format, n < 32 ? kFredInline : kFredHand) << n;
    EXPECT_EQ(fredtextnow(f), std::string(n, 'g'));
    // The value was already released when it received the handle, and releasing such a value does
    // nothing, so it is made a temporary by hand for disposfred to act on it.
    f.fclass = kFredTemp;
    disposfred(&f);
  }
}

TEST_F(FredTest, NewFredAllocatesOnlyForTemporaryText) {
  fred f;
  newfred(&f, kFredTemp, kFredInline, 5);
  EXPECT_EQ(f.format, kFredInline);
  EXPECT_EQ(f.inlinetext[0], 5);
  EXPECT_EQ(f.texthand, nullptr);
  // The caller asks for inline, but 40 bytes don't fit, so the size overrides the requested form.
  newfred(&f, kFredTemp, kFredInline, 40);
  EXPECT_EQ(f.format, kFredHand);
  EXPECT_EQ(GetHandleSize(f.texthand), 40);
  disposfred(&f);
  // A value that isn't a temporary gets no handle here. Its user fills in texthand, as the
  // borrowed case below does.
  newfred(&f, kFredBound, kFredHand, 40);
  EXPECT_EQ(f.texthand, nullptr);
  EXPECT_EQ(f.fclass, kFredBound);
}

TEST_F(FredTest, HandleTextBecomesInlineOnlyWhenShort) {
  fred f;
  handtonewfred(nullptr, &f);  // a null handle: the empty text
  EXPECT_EQ(f.format, kFredHand);
  EXPECT_EQ(getfredsize(&f), 0);
  disposfred(&f);

  Handle three = texthandle("abc");
  handtonewfred(three, &f);
  // The source is disposed before the value is read, which shows that the value holds bytes of its
  // own.
  DisposeHandle(three);
  EXPECT_EQ(f.format, kFredHand);
  EXPECT_EQ(getfredsize(&f), 3);
  formatfred(&f, kFredInline);
  EXPECT_EQ(f.format, kFredInline);
  EXPECT_EQ(fredtextnow(f), "abc");
  disposfred(&f);

  charstonewfred(std::string(40, 'x').c_str(), 40, &f);
  // A text too long for inline stays in its handle without any error, so the format has to be
  // checked after the call.
  formatfred(&f, kFredInline);
  EXPECT_EQ(f.format, kFredHand);
  disposfred(&f);

  // Two trailing zero bytes are lost on the way to inline: 5 bytes come back as 3 characters.
  charstonewfred("abc\0\0", 5, &f);
  formatfred(&f, kFredInline);
  EXPECT_EQ(f.format, kFredInline);
  EXPECT_EQ(fredtextnow(f), "abc");
  disposfred(&f);
}

TEST_F(FredTest, FormatFredTurnsNumbersAndBooleansIntoText) {
  struct formcase {
    fred value;
    SInt16 target;
    SInt16 format;
    std::string_view text;
  };
  fred b, u, n, d, big;
  booltonewfred(1, &b);
  fooltonewfred(0, &u);
  longtonewfred(-42, &n);
  doubletonewfred(2.5, &d);
  // 65536 isn't zero, but its low 16 bits are, and it reads as false.
  booltonewfred(65536, &big);
  const formcase cases[] = {
      {b, kFredHand, kFredHand, "true"},  {u, kFredInline, kFredInline, "up"},  {n, kFredInline, kFredInline, "-42"},
      {d, kFredHand, kFredHand, "2.5"},   {big, kFredInline, kFredInline, "false"},
  };
  // formatfred changes the value in place, so the loop works on a copy of the constant case.
  for (formcase c : cases) {
    formatfred(&c.value, c.target);
    EXPECT_EQ(c.value.format, c.format) << c.text;
    EXPECT_EQ(fredtextnow(c.value), c.text);
    disposfred(&c.value);
  }
  fred down;
  fooltonewfred(1, &down);
  EXPECT_EQ(getfredsize(&down), 4);  // now the inline text "down"
  EXPECT_EQ(fredtextnow(down), "down");
}

TEST_F(FredTest, FredToFredCopiesKeepingTheClass) {
  fred a, b;
  stringtonewfred(pstr(std::string(40, 'a')), &a);
  longtonewfred(1, &b);
  fredtofred(&a, &b);
  EXPECT_EQ(b.fclass, kFredTemp);
  EXPECT_EQ(fredtextnow(b), std::string(40, 'a'));
  EXPECT_NE(b.texthand, a.texthand);
  // Copying a value onto itself must not free or empty the handle before it has been read.
  fredtofred(&b, &b);
  EXPECT_EQ(fredtextnow(b), std::string(40, 'a'));
  disposfred(&a);
  doubletonewfred(1.5, &a);
  fredtofred(&a, &b);
  EXPECT_EQ(b.format, kFredDouble);
  EXPECT_NE(b.texthand, nullptr);  // a temporary keeps its handle as spare
  EXPECT_DOUBLE_EQ(b.real, 1.5);
  disposfred(&a);
  disposfred(&b);
}

TEST_F(FredTest, IntegerOntoBoundHandleTextClearsBothHandles) {
  boundvariable var(std::string(40, 'v'));
  fred copy = var.copy();
  fred seven;
  longtonewfred(7, &seven);
  // The 40-byte handle is shared, so the variable's pointer has to be cleared together with the
  // copy's, or it would point to a freed block. The number itself reaches the variable only when
  // the copy is released.
  fredtofred(&seven, &copy);
  EXPECT_EQ(copy.texthand, nullptr);
  EXPECT_EQ(var.own().texthand, nullptr);
  disposfred(&copy);
  EXPECT_EQ(var.own().format, kFredLong);
  EXPECT_EQ(var.own().number, 7);
}

TEST_F(FredTest, ReleasingABoundCopyWritesBack) {
  boundvariable var("old");
  fred copy = var.copy();
  stringtofred(pstr(std::string(50, 'n')), &copy);  // a new handle made while worked on
  disposfred(&copy);
  EXPECT_EQ(copy.fclass, kFredReleased);
  EXPECT_EQ(fredtextnow(var.own()), std::string(50, 'n'));
  disposfred(&copy);  // twice: nothing more
  EXPECT_EQ(fredtextnow(var.own()), std::string(50, 'n'));

  // The variable now holds the 50 bytes in a handle, and this copy shares it.
  fred longer = var.copy();
  setfredsize(&longer, 60);  // grows the shared handle in place
  disposfred(&longer);
  EXPECT_EQ(getfredsize(&var.own()), 60);

  fred number = var.copy();
  longtofred(12, &number);
  disposfred(&number);
  EXPECT_EQ(var.own().format, kFredLong);
  EXPECT_EQ(var.own().number, 12);
}

TEST_F(FredTest, GivingAHandleToABoundCopyDisposesOnlyAtWriteBack) {
  boundvariable var(std::string(40, 'o'));
  fred copy = var.copy();
  givehandtofred(texthandle(std::string(45, 'p')), &copy);
  EXPECT_TRUE(IsHandleValid(var.own().texthand));  // still the variable's until written back
  // The write-back hands the new handle to the variable, so the test has nothing more to dispose.
  disposfred(&copy);
  EXPECT_EQ(fredtextnow(var.own()), std::string(45, 'p'));
}

TEST_F(FredTest, BorrowedHandleIsLeftToItsOwner) {
  Handle container = texthandle(std::string(40, 'c'));
  fred f;
  newfred(&f, kFredBorrowed, kFredHand, 0);
  f.texthand = container;
  // The borrowed handle is replaced, not freed; its owner still has it.
  givehandtofred(texthandle(std::string(33, 'x')), &f);
  EXPECT_TRUE(IsHandleValid(container));
  // Releasing a borrowed value doesn't free its handle either, so the one given above is disposed
  // here by hand.
  DisposeHandle(f.texthand);
  disposfred(&f);
  EXPECT_EQ(f.fclass, kFredReleased);
  DisposeHandle(container);
}

TEST_F(FredTest, CopyFredMakesAnOwnedTemporary) {
  boundvariable var(std::string(40, 'q'));
  fred copy = var.copy();
  // The value is converted in place: it gets its own handle and loses its link to the variable, so
  // the release below writes nothing back.
  EXPECT_EQ(copyfred(&copy), 0);
  EXPECT_EQ(copy.fclass, kFredTemp);
  EXPECT_NE(copy.texthand, var.own().texthand);
  EXPECT_EQ(copy.boundrec, nullptr);
  disposfred(&copy);
  EXPECT_TRUE(IsHandleValid(var.own().texthand));

  fred again = var.copy();
  SimulateMemoryShortage(0);
  // 37 is the result of a memory shortage. The value must then stay bound and keep sharing the
  // variable's handle, so that it can still be released as before.
  EXPECT_EQ(copyfred(&again), 37);
  SimulateMemoryShortage(-1);
  EXPECT_EQ(again.fclass, kFredBound);
  EXPECT_EQ(again.texthand, var.own().texthand);
}

TEST_F(FredTest, EditingAppendsAndResizes) {
  fred f;
  stringtonewfred(pstr("ab"), &f);
  // Appending moves the text to a handle even though "abc" would fit inline.
  EXPECT_EQ(appendcharfred(&f, 'c'), 0);
  EXPECT_EQ(f.format, kFredHand);
  EXPECT_EQ(fredtextnow(f), "abc");
  fred n;
  longtonewfred(12, &n);
  EXPECT_EQ(fredandfred(&n, &f), 0);
  EXPECT_EQ(fredtextnow(f), "abc12");
  // Source and target are the same, so the length to append must be taken before the text grows: 5
  // characters become 10.
  EXPECT_EQ(fredandfred(&f, &f), 0);
  EXPECT_EQ(fredtextnow(f), "abc12abc12");
  Handle h = texthandle(">");
  EXPECT_EQ(fredandhand(&f, h), 0);
  EXPECT_EQ(handtext(h), ">abc12abc12");
  DisposeHandle(h);
  EXPECT_EQ(std::string(fredaddr(&f), 3), "abc");
  disposfred(&n);

  fred s;
  stringtonewfred(pstr("hello"), &s);
  setfredsize(&s, 2);
  EXPECT_EQ(fredtextnow(s), "he");
  // Growing past the limit moves the text to a handle. Only the first 2 bytes are compared;
  // nothing is promised about the 38 added ones.
  setfredsize(&s, 40);
  EXPECT_EQ(s.format, kFredHand);
  EXPECT_EQ(getfredsize(&s), 40);
  EXPECT_EQ(fredtextnow(s).substr(0, 2), "he");
  disposfred(&s);
  disposfred(&f);
}

TEST_F(FredTest, ReplaceFredResumesAfterEachReplacement) {
  // The search goes on behind the inserted text, so "a" to "aa" in "banana" makes 3 replacements
  // and doesn't run forever. In "aaa" the first "aa" becomes "b" and the single "a" left over
  // doesn't match. An empty search text matches nothing.
  const std::tuple<std::string_view, const char*, const char*, long, std::string_view> cases[] = {
      {"banana", "a", "aa", 3, "baanaanaa"}, {"banana", "an", "", 2, "ba"}, {"aaa", "aa", "b", 1, "ba"},
      {"abc", "x", "y", 0, "abc"},           {"abc", "", "y", 0, "abc"},
  };
  for (const auto& [text, from, to, count, result] : cases) {
    fred f;
    stringtonewfred(pstr(text), &f);
    EXPECT_EQ(replacefred(&f, from, to), count) << text << " " << from;
    EXPECT_EQ(fredtextnow(f), result);
    disposfred(&f);
  }
  fred f;
  stringtonewfred(pstr("banana"), &f);
  // The text is put into a handle before the shortage starts, so what fails is the replacement and
  // not the change of form.
  formatfred(&f, kFredHand);
  SimulateMemoryShortage(0);
  // A count of 0 is also the answer when nothing matches, so the caller can't tell a shortage from
  // it.
  EXPECT_EQ(replacefred(&f, "a", "aaaaaaaaaaaa"), 0);  // nothing done when memory is short
  SimulateMemoryShortage(-1);
  EXPECT_EQ(fredtextnow(f), "banana");
  disposfred(&f);
}

TEST_F(FredTest, ShortageLeavesTheValueUnchanged) {
  fred f;
  stringtonewfred(pstr("before"), &f);
  SimulateMemoryShortage(0);
  EXPECT_EQ(stringtofred(pstr(std::string(40, 'z')), &f), 37);
  EXPECT_EQ(fredtextnow(f), "before");
  fred untouched;
  // 42 is a marker: if it survives, the builder wrote nothing to the record.
  untouched.fclass = 42;
  EXPECT_EQ(handtonewfred(nullptr, &untouched), 37);
  EXPECT_EQ(textonewfred("text", &untouched), 37);
  EXPECT_EQ(charstonewfred("ab", 2, &untouched), 37);
  EXPECT_EQ(untouched.fclass, 42);
  fred built;
  // Unlike the three builders above, this one and bytestonewfred leave an empty temporary behind
  // when they fail, and not the record as it was.
  EXPECT_EQ(stringtonewfred(pstr(std::string(40, 'z')), &built), 37);
  EXPECT_EQ(built.fclass, kFredTemp);
  EXPECT_EQ(fredtextnow(built), "");
  EXPECT_EQ(bytestonewfred(std::string(40, 'z').data(), 40, &built), 37);
  EXPECT_EQ(built.fclass, kFredTemp);
  EXPECT_EQ(fredtextnow(built), "");
  fred source;
  // The shortage is lifted just long enough to build a 40-byte source.
  SimulateMemoryShortage(-1);
  stringtonewfred(pstr(std::string(40, 's')), &source);
  SimulateMemoryShortage(0);
  EXPECT_EQ(fredtofred(&source, &f), 37);
  EXPECT_EQ(f.format, kFredInline);
  EXPECT_EQ(fredtextnow(f), "before");
  EXPECT_EQ(setfredsize(&f, 50), 37);
  EXPECT_EQ(f.format, kFredInline);
  EXPECT_EQ(fredtextnow(f), "before");
  EXPECT_EQ(appendcharfred(&f, 'x'), 37);
  EXPECT_EQ(fredtextnow(f), "before");
  fred number;
  longtonewfred(5, &number);
  // The value ends up as inline text. Since the call returns no error, a caller that needs a
  // handle must look at the format afterwards.
  formatfred(&number, kFredHand);  // reports nothing; the number stays a number
  EXPECT_EQ(number.format, kFredInline);
  SimulateMemoryShortage(-1);
  disposfred(&source);
  disposfred(&f);
}

TEST_F(FredTest, TextBuilders) {
  fred f;
  loctonewfred(-5, 7, &f);
  EXPECT_EQ(fredtextnow(f), "-5,7");
  disposfred(&f);
  const Rect r{10, 20, 30, 40};
  // A Rect holds top, left, bottom, right, while the text gives left, top, right, bottom: {10, 20,
  // 30, 40} becomes "20,10,40,30".
  rectonewfred(&r, &f);
  EXPECT_EQ(fredtextnow(f), "20,10,40,30");
  disposfred(&f);
  restypetonewfred(fourcc("PICT"), &f);
  EXPECT_EQ(fredtextnow(f), "PICT");
  disposfred(&f);
  // The numbers get up to fifteen decimals here, not the six of the format "0.######".
  doubloctonewfred(0.5, -1.0 / 3, &f);
  EXPECT_EQ(fredtextnow(f), "0.5,-0.333333333333333");
  EXPECT_EQ(f.format, kFredInline);
  disposfred(&f);
}

TEST_F(FredTest, QuadTextGoesToAHandleFrom32Bytes) {
  fred f;
  const Point small[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
  quadtonewfred(small, &f);
  EXPECT_EQ(fredtextnow(f), "2,1,4,3,6,5,8,7");
  EXPECT_EQ(f.format, kFredInline);
  disposfred(&f);
  // A Point holds v before h and the text puts h first. Eight numbers of 5 characters and 7 commas
  // make 47 characters, too many for inline.
  const Point wide[4] = {{-1000, -2000}, {-3000, -4000}, {-5000, -6000}, {-7000, -8000}};
  quadtonewfred(wide, &f);
  EXPECT_EQ(fredtextnow(f), "-2000,-1000,-4000,-3000,-6000,-5000,-8000,-7000");
  EXPECT_EQ(f.format, kFredHand);
  disposfred(&f);
}

TEST_F(FredTest, BuildIntsAndPoints) {
  fred f;
  // The length is given explicitly because the first byte is zero. Bytes count as unsigned, so
  // 0xff is 255 and not -1.
  Handle bytes = texthandle(std::string_view("\x00\x7f\xff", 3));
  buildints(bytes, &f);
  EXPECT_EQ(f.format, kFredHand);
  EXPECT_EQ(fredtextnow(f), "0,127,255");
  disposfred(&f);
  DisposeHandle(bytes);
  buildints(nullptr, &f);
  EXPECT_EQ(fredtextnow(f), "");
  disposfred(&f);

  // A polygon: 16-bit byte size, bounds, then (v, h) points.
  const SInt16 words[] = {18, 0, 0, 0, 0, 10, 20, -30, 40};
  // The size of 18 is 2 for the size word, 8 for the bounds and 4 for each of two points. The
  // point (10, 20) is written h first, as "20,10".
  spot polygon{};
  PtrToHand(words, &polygon.data, sizeof words);
  buildpts(&polygon, &f);
  EXPECT_EQ(f.format, kFredHand);
  EXPECT_EQ(fredtextnow(f), "20,10,40,-30");
  disposfred(&f);
  // Ten bytes hold the size and the bounds only, so there are no points to list.
  SetHandleSize(polygon.data, 10);
  (*reinterpret_cast<SInt16**>(polygon.data))[0] = 10;
  buildpts(&polygon, &f);
  EXPECT_EQ(fredtextnow(f), "");
  disposfred(&f);
  (*reinterpret_cast<SInt16**>(polygon.data))[0] = 400;  // size larger than the block: read what is there
  buildpts(&polygon, &f);
  EXPECT_EQ(fredtextnow(f), "");
  disposfred(&f);
  DisposeHandle(polygon.data);
}

TEST_F(FredTest, TokenBuilders) {
  const char script[] = "\"\" x";
  // Both tokens are a length and an offset into the script: 2 characters at 0 are the empty
  // quotes, 1 character at 3 is the x.
  const atom emptyquote{0, 2, -1, 0, nullptr, 0};
  const atom lone{0, 1, -1, 3, nullptr, 0};
  fred f;
  EXPECT_EQ(quotetonewfred(&emptyquote, script, &f), 0);
  EXPECT_EQ(f.format, kFredHand);
  EXPECT_EQ(fredtextnow(f), "");
  disposfred(&f);
  fred untouched;
  untouched.fclass = 42;
  // One character can't hold an opening and a closing quote, so the call fails with 58 and leaves
  // its target alone.
  EXPECT_EQ(quotetonewfred(&lone, script, &untouched), 58);
  EXPECT_EQ(untouched.fclass, 42);
  EXPECT_EQ(atomtonewfred(&lone, script, &f), 0);
  EXPECT_EQ(fredtextnow(f), "x");
  disposfred(&f);
}

TEST_F(FredTest, PhraseListIsEmptyWithoutRecognition) {
  fred f;
  EXPECT_EQ(phrasestonewfred(&f), 0);
  EXPECT_EQ(f.format, kFredHand);
  EXPECT_EQ(getfredsize(&f), 0);
  disposfred(&f);
}

TEST(QuadGeometry, CornersBoundsAndCentres) {
  const Rect r{10, 20, 31, 41};
  long width, height, h, v;
  // The centres are halved sums: h is (20 + 41) / 2 = 30.5, cut to 30, and v is (10 + 31) / 2 =
  // 20.5, cut to 20.
  getrectinfo(&r, &width, &height, &h, &v);
  EXPECT_EQ(width, 21);
  EXPECT_EQ(height, 21);
  EXPECT_EQ(h, 30);
  EXPECT_EQ(v, 20);
  const Rect odd{0, -3, 0, 0};
  // The sum is -3, and half of it goes down to -2. A division that cuts toward zero would give -1.
  getrectinfo(&odd, &width, &height, &h, &v);
  EXPECT_EQ(h, -2);
  const Rect extreme{32767, 32767, 32767, 32767};
  // The sum 65534 doesn't fit in 16 signed bits.
  getrectinfo(&extreme, &width, &height, &h, &v);
  EXPECT_EQ(h, 32767);  // sums in 32 bits

  const Point points[4] = {{5, 1}, {-2, 8}, {9, 3}, {0, -4}};
  Rect bounds;
  // The bounds are the smallest and largest coordinates themselves, with nothing added at the
  // bottom or right: v runs over 5, -2, 9, 0 and h over 1, 8, 3, -4.
  getquadbounds(points, &bounds);
  EXPECT_EQ(bounds.top, -2);
  EXPECT_EQ(bounds.left, -4);
  EXPECT_EQ(bounds.bottom, 9);
  EXPECT_EQ(bounds.right, 8);

  FixedPoint corners[4], mapped[4];
  // Coordinates become 16.16 fixed point. Corner 0 is the top left, 2 the bottom right, and 3 is
  // back on the left side; mapped holds the four given points in their order.
  initquads(&r, points, corners, mapped);
  EXPECT_EQ(corners[0].x, 20 << 16);
  EXPECT_EQ(corners[0].y, 10 << 16);
  EXPECT_EQ(corners[2].x, 41 << 16);
  EXPECT_EQ(corners[2].y, 31 << 16);
  EXPECT_EQ(corners[3].x, 20 << 16);
  EXPECT_EQ(mapped[1].x, 8 << 16);
  // Multiplied and not shifted, because shifting a negative number left is undefined before C++20.
  EXPECT_EQ(mapped[1].y, -2 * 65536);
}

}  // namespace
