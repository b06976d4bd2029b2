// langglue's exports: guesses for a word in its text, automatic identification and the user's
// preferred languages.
#include "glue/glueexports.h"
#include "glue/spellchecker/gluevalues.h"

extern "C" {

GlueRef GuessesForWordWithOptions(int32_t location, int32_t length, GlueRef text, GlueRef language, int32_t) {
  const std::optional<std::u16string_view> word = length > 0 ? GlueSubtext(text, location, length) : std::nullopt;
  return word ? GlueListOf(SpellGuesses(*word, GlueText(language))) : nullptr;
}

int32_t GetAutoIdentify(void) { return SpellAutoIdentify() ? 1 : 0; }

void SetAutoIdentify(int32_t on) { SpellSetAutoIdentify(on != 0); }

GlueRef PreferredLanguages(void) { return GlueListOf(SpellPreferredLanguages()); }

}  // extern "C"
