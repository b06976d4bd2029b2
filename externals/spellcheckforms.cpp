// The checking forms of spellCheck: spelling, grammar, word counts, guesses, completions, the
// ignored words of the engine's spell document and its reset.
#include "externals/spellcheckforms.h"

#include "dialogs/textlines.h"
#include "platform/core/memory.h"
#include "properties/propertyconverters.h"
#include "values/conversions.h"
#include "values/fred.h"

#include <cstdio>

namespace {

// Reads the arguments of the checking selectors, calls the matching glue entry and writes the
// answer into value as text or a number. Scripts count ranges from 1 with an inclusive end, while
// the glue counts from 0 with a length, so location 4 with length 3 is reported as 5,7 and
// readrange converts the other way. Optional arguments are read in a fixed order, each only after
// a comma. The spell document is shared between calls through the tag in the glue table, which
// resetform replaces.
std::string rangetext(GlueRange range) {
  char text[32];
  std::snprintf(text, sizeof text, "%d,%d", range.location + 1, range.location + range.length);
  return text;
}

// Adds a return only where the report does not already end in one, so calling it twice in a row
// leaves no blank line.
void endline(std::string* report) {
  if (report->empty() || report->back() != '\r') report->push_back('\r');
}

// One grammar detail appended to the report; false when a text has no Mac Roman form.
bool appenddetail(spellcall& call, GlueRef detail, int32_t index, int32_t count, std::string* report) {
  // The header and range are written only for a range that is not empty; the description and
  // corrections below do not depend on it.
  if (GlueRef rangevalue = GlueDictionaryGet(detail, "NSGrammarRange")) {
    const GlueRange range = call.glue.rangeofvalue(&rangevalue);
    if (range.length != 0) {
      char header[64];
      std::snprintf(header, sizeof header, "**** %d of %d ****\r", index, count);
      *report += header + rangetext(range) + "\r";
    }
  }
  std::string text;
  if (GlueRef description = GlueDictionaryGet(detail, "NSGrammarUserDescription")) {
    if (!macromanofglue(description, &text)) return false;
    *report += text;
    endline(report);
  }
  GlueRef corrections = GlueDictionaryGet(detail, "NSGrammarCorrections");
  for (int32_t i = 0; i < GlueArrayCount(corrections); ++i) {
    if (!macromanofglue(GlueArrayAt(corrections, i), &text)) return false;
    // Each correction is put on its own line by ending the line before it; the call after the loop
    // ends the last one.
    endline(report);
    *report += text;
  }
  endline(report);
  return true;
}

// A text argument as a glue string.
short readstring(spellcall& call, ownedglue* string) {
  evaluatedargument argument;
  if (const short err = call.read(argument)) return err;
  return fredtogluestring(&argument.value, string);
}

// A text, then optionally a start, then optionally a language.
short readtextstartlanguage(spellcall& call, ownedglue* text, SInt32* start, ownedglue* language) {
  // When no comma follows the text, start and language keep what the caller put there, which is
  // how the default start of 1 survives.
  if (const short err = readstring(call, text)) return err;
  if (!call.comma()) return 0;
  evaluatedargument startargument;
  if (const short err = call.read(startargument)) return err;
  if (const short err = fredtolong(&startargument.value, start)) return err;
  return call.comma() ? call.readlanguage(language) : 0;
}

}  // namespace

short spelltext(std::string_view text, fred* value) { return bytestonewfred(text.data(), long(text.size()), value); }

short spellflag(bool flag, fred* value) { return spelltext(flag ? "true" : "false", value); }

short spellcall::readlanguage(ownedglue* language) {
  evaluatedargument argument;
  if (const short err = read(argument)) return err;
  Handle text = nullptr;
  fredtotexthand(&argument.value, &text);
  if (text == nullptr) return kSpellErrNoMemory;
  // The bytes are copied into name so that the handle can be disposed of before the table lookup.
  const std::string name(*text, size_t(GetHandleSize(text)));
  DisposeHandle(text);
  *language->out() = gluestringofmacroman(englishtoiso(name));
  return 0;
}

short spellcall::readrange(GlueRange* range) {
  long used = 0;
  short start = 0, end = 0;
  if (const short err = getloc(context, atoms + at, source, variables, &used, &start, &end)) return err;
  // The position moves past the range before its values are checked, so a bad range is still
  // consumed. A range of 3,5 becomes location 2, length 3.
  at += used;
  if (start < 1 || end < start) return kSpellErrBadRange;
  *range = GlueRange{start - 1, end - start + 1};
  return 0;
}

short spellingform(spellcall& call, fred* value) {
  ownedglue text, language;
  SInt32 start = 1;
  if (const short err = readtextstartlanguage(call, &text, &start, &language)) return err;
  if (start < 1) return kSpellErrBadRange;
  GlueRange found;
  // The plain entry serves only a check from the first character with no language given. Any other
  // case needs the entry with options, which takes the start from 0: a start of 5 is passed as 4.
  if (start == 1 && language.get() == nullptr) {
    found = call.glue.checkspelling(text.get(), 0);
  } else {
    if (language.get() == nullptr) *language.out() = gluestringofmacroman("");
    intptr_t words = 0;
    found = call.glue.checkspellingwithoptions(text.get(), start - 1, language.get(), 0, call.tag(), &words);
  }
  return spelltext(found.length == 0 ? std::string() : rangetext(found), value);
}

short grammarform(spellcall& call, fred* value) {
  ownedglue text, language;
  SInt32 start = 1;
  if (const short err = readtextstartlanguage(call, &text, &start, &language)) return err;
  // Unlike spellingform, a start below 1 gives an empty result here and no error, the same answer
  // as when the glue has no grammar entry.
  if (start < 1 || call.glue.checkgrammar == nullptr) return spelltext("", value);
  if (language.get() == nullptr) *language.out() = gluestringofmacroman("");
  ownedglue details;
  const GlueRange found = call.glue.checkgrammar(text.get(), start - 1, language.get(), 0, call.tag(), details.out());
  if (found.length == 0) return spelltext("", value);
  std::string report = rangetext(found);
  const int32_t count = GlueArrayCount(details.get());
  bool hasdictionary = false;
  // The numbered details are added only if at least one element is a dictionary; otherwise the
  // report is the range alone. The count in the headers covers all elements of the array.
  for (int32_t i = 0; i < count; ++i) hasdictionary |= GlueKindOf(GlueArrayAt(details.get(), i)) == kGlueDictionary;
  if (hasdictionary) {
    report.push_back('\r');
    for (int32_t i = 0; i < count; ++i) {
      // A text that cannot be converted ends the whole call with 37, and the part of the report
      // built so far is dropped.
      if (!appenddetail(call, GlueArrayAt(details.get(), i), i + 1, count, &report)) return kSpellErrNoMemory;
    }
  }
  return spelltext(report, value);
}

short wordsform(spellcall& call, fred* value) {
  ownedglue text, language;
  if (const short err = readstring(call, &text)) return err;
  if (call.comma()) {
    if (const short err = call.readlanguage(&language)) return err;
  }
  if (language.get() == nullptr) *language.out() = gluestringofmacroman("");
  // The count is returned as a number, where the other forms here return text.
  return longtonewfred(call.glue.countwords(text.get(), language.get()), value);
}

short guessform(spellcall& call, fred* value) {
  ownedglue word, language;
  GlueRange range{0, 0};
  bool hasrange = false;
  if (const short err = readstring(call, &word)) return err;
  if (call.comma()) {
    if (const short err = call.readrange(&range)) return err;
    hasrange = true;
    if (call.comma()) {
      if (const short err = call.readlanguage(&language)) return err;
    }
  }
  if (language.get() == nullptr) *language.out() = gluestringofmacroman("");
  // The range, language and tag matter only when a range was given and the glue has the entry with
  // options. Otherwise the word alone is passed, and a range or language already read has no
  // effect.
  ownedglue guesses(hasrange && call.glue.guesseswithoptions != nullptr
                        ? call.glue.guesseswithoptions(range.location, range.length, word.get(), language.get(), call.tag())
                        : call.glue.guesses(word.get()));
  return spelltext(gluelistlines(guesses.get()), value);
}

short completeform(spellcall& call, fred* value) {
  ownedglue text, language;
  if (const short err = readstring(call, &text)) return err;
  // Without a range argument the completion covers the whole text, from 0 for the length of the
  // glue string.
  GlueRange range{0, GlueStringLength(text.get())};
  if (call.comma()) {
    if (const short err = call.readrange(&range)) return err;
    if (call.comma()) {
      if (const short err = call.readlanguage(&language)) return err;
    }
  }
  if (language.get() == nullptr) *language.out() = gluestringofmacroman("");
  ownedglue completions(call.glue.completions(range.location, range.length, text.get(), language.get(), call.tag()));
  return spelltext(gluelistlines(completions.get()), value);
}

short ignoreform(spellcall& call, fred* value) {
  ownedglue word;
  if (const short err = readstring(call, &word)) return err;
  call.glue.ignoreword(word.get(), call.tag());
  return spelltext("", value);
}

short ignoredwordsform(spellcall& call, fred* value) {
  // With no argument the form lists the ignored words, one to a line; with one it hands over a new
  // list.
  if (call.none()) {
    ownedglue words(call.glue.ignoredwords(call.tag()));
    return spelltext(gluelistlines(words.get()), value);
  }
  evaluatedargument argument;
  if (const short err = call.read(argument)) return err;
  Handle text = nullptr;
  fredtotexthand(&argument.value, &text);
  // An argument without a text handle leaves the ignored words as they were.
  if (text == nullptr) return spelltext("", value);
  std::string list(*text, size_t(GetHandleSize(text)));
  DisposeHandle(text);
  while (!list.empty() && list.back() == '\r') list.pop_back();
  ownedglue words(GlueArrayCreate());
  const char* at = list.c_str();
  // Each pass takes one line and goes on only if it stopped at a return. Empty lines are skipped:
  // from one, an empty line and two, the array gets two words. An argument of returns alone passes
  // an empty array.
  for (;;) {
    Str255 line{};
    collectoreturn(&at, line, nullptr);
    if (line[0] != 0) {
      ownedglue word(gluestringofmacroman(std::string_view(reinterpret_cast<const char*>(line + 1), line[0])));
      GlueArrayAppend(words.get(), word.get());
    }
    if (*at != '\r') break;
    ++at;
  }
  call.glue.setignoredwords(words.get(), call.tag());
  return spelltext("", value);
}

short resetform(spellcall& call, fred* value) {
  // The old document is closed while its tag is still in the table. The new tag is stored there
  // and not in the call, so later calls use it too.
  call.glue.closespelldocument(call.tag());
  call.glue.spelltag = call.glue.newspelltag();
  return spelltext("", value);
}
