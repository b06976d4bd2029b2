// Fuzz entry of the spelling services: random texts, ranges and languages through the glue's
// checks, grammar, guesses and completions; found ranges lie inside the text, lists hold strings.
#include <string>

#include "externals/gluetext.h"
#include "platform/core/utf.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzglue.h"

namespace {

// Takes over the list: it is released here once its elements are checked, so callers pass a call's
// result straight in and must not use it again. The elements themselves are not released.
void checklist(GlueRef list) {
  for (int32_t i = 0; i < GlueArrayCount(list); ++i) fuzzcheck(GlueKindOf(GlueArrayAt(list, i)) == kGlueString);
  GlueRelease(list);
}

// An empty range passes whatever its location, so a "nothing found" answer needs no special case.
// Otherwise, in a text of 5 units, location 3 with length 2 passes and length 3 fails.
void checkrange(GlueRange range, int32_t length) {
  fuzzcheck(range.length == 0 || (range.location >= 0 && range.length > 0 && range.location + range.length <= length));
}

}  // namespace

int fuzzspelling(const std::uint8_t* data, std::size_t size) {
  CocoaGlueTable& t = fuzzglue();
  fuzzinput input(data, size);
  static const char* const kLanguages[] = {"", "en_US", "en", "en-US", "fr", "zz_ZZ", "../en_US"};
  const char* name = kLanguages[input.byte() % std::size(kLanguages)];
  // The bias lets small inputs reach negative values: a word of 0 gives -8, and a byte of 0 below
  // gives -4.
  const int32_t offset = int32_t(input.word()) - 8;
  const int32_t location = int32_t(input.byte()) - 4;
  const int32_t length = int32_t(input.byte()) - 4;
  const std::u16string units = UTF8ToUTF16(textof(input.rest()));
  const int32_t count = int32_t(units.size());
  ownedglue text(GlueStringCreate(reinterpret_cast<const uint16_t*>(units.data()), count));
  ownedglue language(GlueStringCreateUTF8(name, int32_t(std::char_traits<char>::length(name))));

  // Starts out of range, so the check below also fails if the call never writes the count.
  intptr_t words = -1;
  // Only this call gets the offset clamped to zero; the later ones take it raw, negatives
  // included.
  checkrange(t.checkspelling(text.get(), std::max(offset, 0)), count);
  checkrange(t.checkspellingwithoptions(text.get(), offset, language.get(), offset & 1, int32_t(t.spelltag), &words),
             count);
  fuzzcheck(words >= 0 && words <= count);
  fuzzcheck(t.countwords(text.get(), language.get()) <= count);
  checklist(t.guesses(text.get()));
  checklist(t.guesseswithoptions(location, length, text.get(), language.get(), int32_t(t.spelltag)));
  checklist(t.completions(location, length, text.get(), language.get(), int32_t(t.spelltag)));
  // Grammar parses are bounded in time, not in length: short texts keep the fuzzing quick.
  if (count <= 200) {
    ownedglue details;
    checkrange(t.checkgrammar(text.get(), offset, language.get(), 0, int32_t(t.spelltag), details.out()), count);
    for (int32_t i = 0; i < GlueArrayCount(details.get()); ++i) {
      // Each detail's range is held to the whole text's length, not to the range the call
      // returned.
      GlueRef range = GlueDictionaryGet(GlueArrayAt(details.get(), i), "NSGrammarRange");
      checkrange(t.rangeofvalue(&range), count);
    }
  }
  return 0;
}
