// The shared spell checker over the installed en_US dictionary and the fixture fr_FR one:
// dictionaries by language, documents and their ignored words, wrapping, completions and
// automatic identification.
#include <gtest/gtest.h>

#include <cstdlib>

#include "glue/spellchecker/spellchecker.h"

namespace {

// Runs the spell checker's free functions against real dictionaries and compares what they return.
// The checker's language is shared by the whole process, so SetUp puts it back to en_US before
// each test, whatever the last one chose. The helper check turns a found range into a pair of
// location and length, in which (0, 0) stands for nothing found. Ignored words hang on document
// tags, and automatic identification is a switch that a test must turn off itself.
class SpellChecker : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("DICPATH", KV_FIXTURE_DICTIONARIES, 1); }
  void SetUp() override { ASSERT_TRUE(SpellSetLanguage(u"en_US")); }
  static std::pair<int, int> check(std::u16string_view text, int32_t offset = 0, std::u16string_view language = {},
                                   bool wrap = false, int32_t tag = 0) {
    const GlueRange found = SpellCheckString(text, offset, language, wrap, tag, nullptr);
    return {found.location, found.length};
  }
};

TEST_F(SpellChecker, LanguagesNameInstalledDictionaries) {
  struct example {
    std::u16string language;
    bool accepted;
    std::u16string current;
  };
  // Short and hyphenated names settle on an installed dictionary, fr and fr-FR both on fr_FR. A
  // refused name, such as de_DE or the lone letter e, leaves en_US in force.
  const example examples[] = {
      {u"fr", true, u"fr_FR"},    {u"fr-FR", true, u"fr_FR"}, {u"en", true, u"en_US"},
      {u"de_DE", false, u"en_US"}, {u"", false, u"en_US"},     {u"e", false, u"en_US"},
  };
  for (const example& e : examples) {
    ASSERT_TRUE(SpellSetLanguage(u"en_US"));
    EXPECT_EQ(SpellSetLanguage(e.language), e.accepted) << std::string(e.language.begin(), e.language.end());
    EXPECT_EQ(SpellLanguage(), e.current);
  }
  const SpellWords available = SpellAvailableLanguages();
  EXPECT_NE(std::find(available.begin(), available.end(), u"fr_FR"), available.end());
  EXPECT_NE(std::find(available.begin(), available.end(), u"en_US"), available.end());
}

TEST_F(SpellChecker, ChecksFindWordsFromTheOffsetAndWrapOnRequest) {
  EXPECT_EQ(check(u"teh cat"), std::make_pair(0, 3));
  // Offset 1 lies inside teh, so the rest of that word is not reported; only wrapping, as in the
  // next check, brings the search back to 0.
  EXPECT_EQ(check(u"teh cat", 1), std::make_pair(0, 0));
  EXPECT_EQ(check(u"teh cat", 1, {}, true), std::make_pair(0, 3));
  EXPECT_EQ(check(u"don't stop 42 times"), std::make_pair(0, 0));
  // Locations count UTF-16 units: le, château and two spaces take 2 + 7 + 2 = 11.
  EXPECT_EQ(check(u"le château teh", 0, u"fr"), std::make_pair(11, 3));
  EXPECT_EQ(check(u"the cat", 0, u"xx_XX"), std::make_pair(0, 0));  // no dictionary: nothing found
  int32_t words = 0;
  SpellCheckString(u"one two, three", 0, {}, false, 0, &words);
  EXPECT_EQ(words, 3);
  EXPECT_EQ(SpellCountWords(u"one two, three 4"), 4);
}

TEST_F(SpellChecker, IgnoredWordsBelongToTheirDocument) {
  const int32_t first = SpellNewDocumentTag();
  const int32_t second = SpellNewDocumentTag();
  EXPECT_NE(first, second);
  SpellIgnoreWord(u"teh", first);
  EXPECT_EQ(check(u"teh", 0, {}, false, first), std::make_pair(0, 0));
  EXPECT_EQ(check(u"teh", 0, {}, false, second), std::make_pair(0, 3));
  // The empty word is dropped and the others come back sorted, not in the order given.
  SpellSetIgnoredWords({u"zorp", u"", u"blick"}, second);
  EXPECT_EQ(SpellIgnoredWords(second), (SpellWords{u"blick", u"zorp"}));
  SpellCloseDocument(first);
  EXPECT_TRUE(SpellIgnoredWords(first).empty());
  EXPECT_EQ(check(u"teh", 0, {}, false, first), std::make_pair(0, 3));
  SpellIgnoreWord(u"teh", first);  // a closed document takes no words
  EXPECT_TRUE(SpellIgnoredWords(first).empty());
  SpellCloseDocument(second);
}

TEST_F(SpellChecker, CompletionsAndGuessesComeFromTheDictionary) {
  const SpellWords completions = SpellCompletions(u"ch", u"fr_FR");
  EXPECT_EQ(completions, (SpellWords{u"chat", u"château"}));
  // A word is no completion of itself, and château does not begin with chat, since â is not a.
  EXPECT_TRUE(SpellCompletions(u"chat", u"fr_FR").empty());
  EXPECT_TRUE(SpellCompletions(u"", {}).empty());
  const SpellWords guesses = SpellGuesses(u"mond", u"fr");
  ASSERT_FALSE(guesses.empty());
  EXPECT_EQ(guesses.front(), u"monde");
}

TEST_F(SpellChecker, AutomaticIdentificationPicksTheTextsDictionary) {
  ASSERT_TRUE(SpellSetLanguage(u"fr_FR"));
  const std::u16string english = u"The quick brown fox jumps over the lazy dog while the cat sleeps teh";
  EXPECT_EQ(check(english), std::make_pair(0, 3));
  SpellSetAutoIdentify(true);
  EXPECT_TRUE(SpellAutoIdentify());
  // Read as French, the text fails at its first word, at 0; identified as English, it is good up
  // to teh at 65.
  EXPECT_EQ(check(english), std::make_pair(65, 3));
  EXPECT_EQ(check(english, 0, u"fr_FR"), std::make_pair(0, 3));  // a named language wins
  SpellSetAutoIdentify(false);
}

}  // namespace
