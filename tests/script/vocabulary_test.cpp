// The vocabulary: every token resolves to its spellings and every spelling to its token.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "platform/core/pstring.h"
#include "script/tokens.h"
#include "script/vocabulary.h"
#include "tests/script/scripttext.h"

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

SInt16 lookup(std::string_view word) {
  return stringtotoken(reinterpret_cast<const unsigned char*>(word.data()), unsigned(word.size()));
}

std::string synonyms(SInt16 token, std::string_view given, short* result) {
  Str255 s;
  SetPascal(s, given);
  *result = getsynonyms(token, s);
  return pstring(s);
}

// The spellings of each token in vocabulary order (primary first).
std::map<SInt16, std::vector<std::string_view>> spellingsbytoken() {
  std::map<SInt16, std::vector<std::string_view>> out;
  for (const keyword& k : vocabulary) out[k.token].push_back(k.spelling);
  return out;
}

class Vocabulary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ensurekeywordhash(); }
};

TEST_F(Vocabulary, EverySpellingFindsItsTokenInAnyCase) {
  for (const keyword& k : vocabulary) {
    EXPECT_EQ(lookup(k.spelling), k.token) << k.spelling;
    EXPECT_EQ(lookup(upper(k.spelling)), k.token) << k.spelling;
    EXPECT_EQ(lookup(lower(k.spelling)), k.token) << k.spelling;
  }
}

TEST_F(Vocabulary, EveryTokenAnswersItsPrimarySpellingAndItsSynonyms) {
  for (const auto& [token, spellings] : spellingsbytoken()) {
    EXPECT_EQ(pstring(tokentostring(token)), lower(spellings.front())) << token;
    for (std::string_view given : spellings) {
      std::set<std::string> expected;
      for (std::string_view other : spellings)
        if (other != given) expected.insert(lower(other));
      short result = -1;
      const std::string list = synonyms(token, upper(given), &result);
      EXPECT_EQ(result, expected.empty() ? 0 : 1) << given;
      std::set<std::string> listed;
      for (std::size_t at = 0; at < list.size();) {
        ASSERT_EQ(list[at], ',') << list;
        const std::size_t next = std::min(list.find(',', at + 1), list.size());
        listed.insert(list.substr(at + 1, next - at - 1));
        at = next;
      }
      EXPECT_EQ(listed, expected) << given;
    }
  }
}

TEST_F(Vocabulary, ClassesHoldEveryNumberButTheUnspelledOnes) {
  // Formed by the evaluator from word sequences, or read as symbols by the tokenizer.
  const std::set<SInt16> unspelled = {1001, 1003, 1004, 1005, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1016,
                                      1017, 1022, 1023, 1025, 1026, 3029, 3030, 3031, 4109, 4302, 4303};
  const auto bytoken = spellingsbytoken();
  for (tokenrange range : {operatortokens, commandtokens, functiontokens, propertytokens, constanttokens,
                           ordinaltokens, chunktokens, modifiertokens, controltokens, nountokens})
    for (SInt16 t = range.first; t <= range.last; ++t)
      EXPECT_NE(bytoken.count(t) == 1, unspelled.count(t) == 1) << t;
}

TEST_F(Vocabulary, NamedAnswers) {
  EXPECT_EQ(pstring(tokentostring(2109)), "mouseup");
  EXPECT_EQ(lookup("mouseUp"), 2109);
  short result = -1;
  EXPECT_EQ(synonyms(11003, "a", &result), ",an");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(synonyms(2147, "put", &result), "");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(pstring(tokentostring(4)), "unknown");
  EXPECT_EQ(pstring(tokentostring(4309)), "usestyledtext");
}

TEST_F(Vocabulary, InternalNamesOfUnspelledTokens) {
  const std::map<SInt16, std::string> names = {
      {0, "_endOfLine"},      {1, "_endofhand"},   {2, "_strdata"},   {3, "_numdata"},     {5, "_leftparn"},
      {6, "_rightparn"},      {7, "_variable"},    {1001, "_minus"},  {1003, "_power"},    {1004, "_mult"},
      {1008, "_plus"},        {1009, "_concat"},   {1010, "_catspace"}, {1011, "_lessthan"}, {1012, "_greathan"},
      {1013, "_lessequal"},   {1014, "_greatequal"}, {1016, "_isnotin"}, {1017, "_isin"},  {1022, "_iswithin"},
      {1023, "_notwithin"},   {1025, "_thereis"},  {1026, "_thereisnot"}, {1005, "unknown"}, {3030, "unknown"},
      {4302, "unknown"},      {-5, "unknown"},     {32000, "unknown"}};
  for (const auto& [token, name] : names) EXPECT_EQ(pstring(tokentostring(token)), name) << token;
}

TEST_F(Vocabulary, WordsThatAreNoKeywords) {
  for (std::string_view word : {"", "x", "_put", "2put", "\x8Eput", "mouseUpx", "puts", "y"})
    EXPECT_EQ(lookup(word), 4) << word;
  EXPECT_EQ(lookup(std::string(300, 'a')), 4);
}

TEST(ElfHash, MatchesTheSystemVHash) {
  EXPECT_EQ(ElfHash(reinterpret_cast<const unsigned char*>(""), 0), 0u);
  EXPECT_EQ(ElfHash(reinterpret_cast<const unsigned char*>("printf"), 6), 0x077905A6u);
  // Long words exercise the folding of the top nibble.
  const std::string longword(40, 'z');
  EXPECT_LT(ElfHash(reinterpret_cast<const unsigned char*>(longword.data()), 40), 0x10000000u);
}

TEST_F(Vocabulary, NoBucketSpillsIntoTheNext) {
  std::map<UInt32, int> perbucket;
  for (const keyword& k : vocabulary) {
    const std::string s = lower(k.spelling);
    ++perbucket[ElfHash(reinterpret_cast<const unsigned char*>(s.data()), unsigned(s.size())) % kKeywordBuckets];
  }
  for (const auto& [bucket, count] : perbucket) EXPECT_LE(count, 5) << bucket;
}

}  // namespace
