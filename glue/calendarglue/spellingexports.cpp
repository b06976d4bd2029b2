// calendarglue's spelling exports: grammar, learned words and the installed languages.
#include "glue/glueexports.h"
#include "glue/spellchecker/gluevalues.h"

#include "platform/core/resourcefile.h"

#include <string>

namespace {

// Exports the spell checker's functions under C names, converting glue values on the way in and
// out. The grammar check does the most: it returns the problem's range and, on request, a list
// holding one dictionary with that range and a description built by describe.
constexpr short kMessageStrings = 1000;
constexpr short kUnlinkedWordsText = 35;

// The description of a problem: the message text naming the words that do not fit.
GlueRef describe(const SpellWords& words) {
  Str255 text{};
  GetIndString(text, kMessageStrings, kUnlinkedWordsText);
  std::u16string description;
  // A Str255 keeps its length in byte 0, so the characters run from 1 to that length.
  for (int i = 1; i <= text[0]; ++i) description.push_back(char16_t(text[i]));  // the text is ASCII
  std::u16string named;
  for (const std::u16string& word : words) named += (named.empty() ? u"" : u", ") + word;
  const size_t marker = description.find(u"^0");
  // The words replace the two characters "^0"; with no marker they go at the end. Two words "foo"
  // and "bar" are inserted as "foo, bar".
  if (marker != std::u16string::npos) description.replace(marker, 2, named);
  else description += named;
  return GlueStringOf(description);
}

}  // namespace

extern "C" {

GlueRange CheckGrammarOfStringWithOptions(GlueRef text, int32_t start, GlueRef language, int32_t, int32_t,
                                          GlueRef* details) {
  // Cleared first, so that the caller finds null there when no problem is found.
  if (details != nullptr) *details = nullptr;
  const GrammarProblem problem = SpellCheckGrammar(GlueText(text), start, GlueText(language));
  if (problem.range.length == 0) return GlueRange{0, 0};
  if (details != nullptr) {
    GlueRef detail = GlueDictionaryCreate();
    GlueRef range = GlueRangeValueCreate(problem.range);
    GlueRef description = describe(problem.words);
    GlueDictionarySet(detail, "NSGrammarRange", range);
    GlueDictionarySet(detail, "NSGrammarUserDescription", description);
    GlueRelease(range);
    GlueRelease(description);
    GlueRef list = GlueArrayCreate();
    GlueArrayAppend(list, detail);
    GlueRelease(detail);
    *details = GlueDeepCopy(list);
    // The caller received a separate deep copy, so the working list is released here.
    GlueRelease(list);
  }
  return problem.range;
}

void LearnWord(GlueRef word) { SpellLearnWord(GlueText(word)); }

void UnLearnWord(GlueRef word) { SpellUnlearnWord(GlueText(word)); }

int32_t HasLearnedWord(GlueRef word) { return SpellHasLearnedWord(GlueText(word)) ? 1 : 0; }

GlueRef AvailableLanguages(void) { return GlueListOf(SpellAvailableLanguages()); }

}  // extern "C"
