// textglue's exports: the start of the toolkit, the animation effect, grammar ranges, and the
// spelling services every system level has.
#include "glue/glueexports.h"
#include "glue/spellchecker/gluevalues.h"

#include <QCoreApplication>

namespace {

// Null until a player is set; effects asked for before then are dropped.
GlueAnimationPlayer animationplayer = nullptr;

// A packed pair: the high half, then the low half, each signed.
float highhalf(int32_t word) { return float(int16_t(uint32_t(word) >> 16)); }
// The word 0x0010FFF0 gives 16 for the high half and -16 for the low one.
float lowhalf(int32_t word) { return float(int16_t(uint32_t(word) & 0xFFFF)); }

}  // namespace

extern "C" {

// The engine brings its GUI layer in, with the application object, before asking.
int32_t InitializeCocoa(void) { return QCoreApplication::instance() != nullptr ? 1 : 0; }

// Setting null turns the effects off again.
void SetAnimationPlayer(GlueAnimationPlayer player) { animationplayer = player; }

// The high halves are passed first, for the point and then for the size.
void ShowAnimationEffect(int32_t effect, int32_t point, int32_t size) {
  if (animationplayer != nullptr) {
    animationplayer(effect, highhalf(point), lowhalf(point), highhalf(size), lowhalf(size));
  }
}

// A null pointer gives the empty range at 0.
GlueRange NSValueToCFRange(const GlueRef* variable) {
  return variable != nullptr ? GlueRangeValueGet(*variable) : GlueRange{0, 0};
}

int32_t UniqueSpellDocumentTag(void) { return SpellNewDocumentTag(); }

void CloseSpellDocumentWithTag(int32_t tag) { SpellCloseDocument(tag); }

// The plain form: no language named, no wrapping, tag 0 and no word count.
GlueRange CheckSpellingOfString(GlueRef text, int32_t start) {
  return SpellCheckString(GlueText(text), start, {}, false, 0, nullptr);
}

// The count is taken in 32 bits and then widened, because the caller's variable is pointer-sized
// and must be written whole. The caller may pass null for it.
GlueRange CheckSpellingOfStringWithOptions(GlueRef text, int32_t start, GlueRef language, int32_t wrap, int32_t tag,
                                           intptr_t* wordcount) {
  int32_t words = 0;
  const GlueRange found = SpellCheckString(GlueText(text), start, GlueText(language), wrap != 0, tag, &words);
  if (wordcount != nullptr) *wordcount = words;
  return found;
}

// The second argument is ignored.
int32_t CountWords(GlueRef text, GlueRef) { return SpellCountWords(GlueText(text)); }

void IgnoreWord(GlueRef word, int32_t tag) { SpellIgnoreWord(GlueText(word), tag); }

void SetIgnoredWords(GlueRef words, int32_t tag) { SpellSetIgnoredWords(WordsOfList(words), tag); }

GlueRef CopyIgnoredWordsInSpellDocumentWithTag(int32_t tag) { return GlueListOf(SpellIgnoredWords(tag)); }

GlueRef GuessesForWord(GlueRef word) { return GlueListOf(SpellGuesses(GlueText(word), {})); }

// A location and length that yield no subtext give null, not an empty list. The last argument is
// ignored.
GlueRef CompletionsForWord(int32_t location, int32_t length, GlueRef text, GlueRef language, int32_t) {
  const std::optional<std::u16string_view> partial = GlueSubtext(text, location, length);
  return partial ? GlueListOf(SpellCompletions(*partial, GlueText(language))) : nullptr;
}

// An empty language name is answered with null, not an empty string.
GlueRef GetLanguage(void) {
  const std::u16string language = SpellLanguage();
  return language.empty() ? nullptr : GlueStringOf(language);
}

int32_t SetLanguage(GlueRef language) { return SpellSetLanguage(GlueText(language)) ? 1 : 0; }

}  // extern "C"
