// Find: the skip table, case and diacritics folding, whole words, and the argument checks.
#include "textsupport.h"

#include "textengine/txfind.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Keeps a world current for the length of each test, because the records are made over the current
// port.
class Find : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  CurrentWorld world_;
};

std::pair<SInt32, SInt32> found(TestRecord& rec, std::string_view key, UInt32 options, SInt32 start = 0,
                                SInt32 end = 0x7FFFFFFF, OSErr expected = noErr) {
  // Starts at -7, which no search gives, so offsets left unwritten are noticed. They are returned
  // for failed searches too.
  SInt32 s = -7, e = -7;
  EXPECT_EQ(TXFind(key.data(), SInt32(key.size()), 0, options, start, end, &s, &e, rec), expected) << key;
  return {s, e};
}

TEST_F(Find, TheSkipTableHoldsDistancesFromTheKeysEnd) {
  TXCharacterMap map;
  _TXBuildCharacterMap(0, 0, &map);
  TXSkipTable skip;
  const UInt8 key[] = {'a', 'b', 'a', 'c'};
  _TXInitBoyerMooreSearch(&skip, key, &map, 4);
  // For "abac" a byte's entry is its distance from the last position, and the rightmost occurrence
  // counts: a at index 2 gives 3 - 2 = 1, b gives 3 - 1 = 2. Other bytes give the full length, 4.
  EXPECT_EQ(skip['a'], 1);
  EXPECT_EQ(skip['b'], 2);
  EXPECT_EQ(skip['c'], 4);  // the last byte is not entered
  EXPECT_EQ(skip['z'], 4);
  _TXInitBoyerMooreSearch(&skip, key, &map, 1);
  // With a length of 1 the a is itself the last byte, so it gets the full length, 1.
  EXPECT_EQ(skip['a'], 1);
  SInt32 s = 0, e = 0;
  const UInt8 text[] = {'x', 'a', 'b', 'a', 'b', 'a', 'c'};
  _TXInitBoyerMooreSearch(&skip, key, &map, 4);
  EXPECT_EQ(_TXDoBoyerMooreSearch(text, 7, key, 4, &map, &skip, &s, &e), noErr);
  // By the table, a window ending at index 3 (a) moves on by 1, then from index 4 (b) by 2, and
  // ends at index 6 on the c: a match from 3 to 7.
  EXPECT_EQ(std::make_pair(s, e), std::make_pair(3, 7));
  // One byte less cuts off the c. Failure also sets both offsets to -1.
  EXPECT_EQ(_TXDoBoyerMooreSearch(text, 6, key, 4, &map, &skip, &s, &e), -9474);
  EXPECT_EQ(std::make_pair(s, e), std::make_pair(-1, -1));
}

TEST_F(Find, FoldingAndWholeWords) {
  TestRecord rec;
  rec.setText("xx ABC e concatenate cat");
  EXPECT_EQ(found(rec, "abc", kTXFindIgnoreCase), std::make_pair(3, 6));
  found(rec, "abc", 0, 0, 0x7FFFFFFF, -9474);
  // The key is an accented e in Mac Roman and finds the plain e at 7.
  EXPECT_EQ(found(rec, "\x8E", kTXFindIgnoreDiacritics), std::make_pair(7, 8));
  EXPECT_EQ(found(rec, "\x83", kTXFindIgnoreDiacritics | kTXFindIgnoreCase), std::make_pair(7, 8));  // É
  // The first hit lies inside "concatenate", which starts at 9. Whole words skips it and finds the
  // separate word at 21.
  EXPECT_EQ(found(rec, "cat", 0), std::make_pair(12, 15));
  EXPECT_EQ(found(rec, "cat", kTXFindWholeWords), std::make_pair(21, 24));

  TestRecord words;
  words.setText("concatenate cat");
  // Here the inner "cat" is at 3, so 12 can only be the last word, which ends with the text and
  // has no separator after it.
  EXPECT_EQ(found(words, "cat", kTXFindWholeWords), std::make_pair(12, 15));
}

TEST_F(Find, ArgumentsAndEmptyRanges) {
  TestRecord rec;
  rec.setText("abcdef");
  SInt32 s = 0, e = 0;
  EXPECT_EQ(TXFind("abcdefg", 7, 0, 0, 0, 6, &s, &e, rec), -9474);  // longer than the range
  // An empty range is a valid search that finds nothing, while the reversed range further down is
  // a parameter error.
  EXPECT_EQ(TXFind("a", 1, 0, 0, 3, 3, &s, &e, rec), -9474);
  EXPECT_EQ(TXFind("a", 1, 32, 0, 0, 6, &s, &e, rec), -9473);
  EXPECT_EQ(TXFind("a", 1, 4, 0, 0, 6, &s, &e, rec), -9473);  // no font writes Arabic here
  // A two-byte script matches bytes exactly: a folded byte could be another character's second.
  EXPECT_EQ(TXFind("B", 1, 1, kTXFindIgnoreCase, 0, 6, &s, &e, rec), -9474);
  EXPECT_EQ(TXFind("B", 1, 0, kTXFindIgnoreCase, 0, 6, &s, &e, rec), noErr);
  EXPECT_EQ(TXFind(nullptr, 1, 0, 0, 0, 6, &s, &e, rec), paramErr);
  EXPECT_EQ(TXFind("a", 0, 0, 0, 0, 6, &s, &e, rec), paramErr);
  EXPECT_EQ(TXFind("a", 1, 0, 0, 5, 2, &s, &e, rec), paramErr);
  // A range reaching beyond the text on both sides is cut to it, and a null start pointer is
  // accepted.
  EXPECT_EQ(TXFind("ef", 2, 0, 0, -10, 100, nullptr, &e, rec), noErr);
  EXPECT_EQ(e, 6);
  EXPECT_EQ(TXFind("cd", 2, 0, 0, 0, 3, &s, &e, rec), -9474);  // the range cuts the match
}

}  // namespace
