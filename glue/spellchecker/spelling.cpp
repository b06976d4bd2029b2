// The shared spell checker's state (spell documents, the current language, automatic
// identification) and the checks, guesses and completions over the installed dictionaries.
#include "glue/spellchecker/spellchecker.h"

#include "glue/spellchecker/dictionaries.h"
#include "glue/spellchecker/identify.h"
#include "glue/spellchecker/learnedwords.h"
#include "glue/spellchecker/textsegments.h"

#include <hunspell.hxx>

#include <QLocale>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <set>

namespace {

// Answers spelling questions from one process-wide state: the open documents with their ignored
// words, the current language and the identification switch. A check passes its language through
// CheckLanguage to get a dictionary name, takes the loaded dictionary of that name, and converts
// each word to its encoding before Hunspell sees it. Learned words are held by the loaded
// dictionary instead of this state, and every change to them is written to the user's file. The
// state has no lock, so calls must not overlap.
struct spellstate {
  int32_t lasttag = 0;
  std::map<int32_t, std::set<std::u16string>> ignored;  // per open document
  std::string language;
  bool languagechosen = false;
  bool autoidentify = false;
};

spellstate& state() {
  static spellstate one;
  return one;
}

std::string utf8(std::u16string_view text) {
  return QString::fromUtf16(text.data(), qsizetype(text.size())).toStdString();
}

// The first installed dictionary of the user's interface languages, else the first installed.
std::string startinglanguage() {
  for (const QString& language : QLocale::system().uiLanguages()) {
    if (std::string name = ResolveDictionaryName(language.toStdString()); !name.empty()) return name;
  }
  const std::vector<std::string> names = InstalledDictionaryNames();
  return names.empty() ? std::string() : names.front();
}

// The starting language is worked out on first use and then kept, even when it is empty because
// nothing is installed. The separate flag is what prevents a new folder scan on every call in that
// case.
const std::string& currentlanguage() {
  spellstate& s = state();
  if (!s.languagechosen) {
    s.language = startinglanguage();
    s.languagechosen = true;
  }
  return s.language;
}

SpellDictionary* dictionaryfor(std::u16string_view language, std::u16string_view text = {}) {
  const std::string name = CheckLanguage(language, text);
  return name.empty() ? nullptr : LoadedDictionary(name);
}

// Ignored words must match exactly, including case. A word made only of digits, such as "2024",
// passes without a lookup, while "3rd" goes to Hunspell.
bool misspelled(SpellDictionary& dictionary, std::u16string_view word, const std::set<std::u16string>* ignored) {
  if (ignored != nullptr && ignored->contains(std::u16string(word))) return false;
  if (std::all_of(word.begin(), word.end(), [](char16_t c) { return QChar(c).isDigit(); })) return false;
  const std::string text = ToDictionaryText(dictionary, word);
  // A word that the dictionary's encoding cannot hold counts as misspelled without asking
  // Hunspell.
  return text.empty() || !dictionary.hunspell->spell(text);
}

SpellWords fromdictionary(const SpellDictionary& dictionary, const std::vector<std::string>& words) {
  SpellWords out;
  for (const std::string& word : words) out.push_back(FromDictionaryText(dictionary, word));
  return out;
}

}  // namespace

// A named language that no dictionary serves gives an empty name and does not fall back to the
// current language. Only an empty language does that, after identification is off, fails or names
// a language without a dictionary.
std::string CheckLanguage(std::u16string_view language, std::u16string_view text) {
  if (!language.empty()) return ResolveDictionaryName(utf8(language));
  std::string name = state().autoidentify ? ResolveDictionaryName(IdentifyLanguage(text)) : std::string();
  return name.empty() ? currentlanguage() : name;
}

int32_t SpellNewDocumentTag() {
  spellstate& s = state();
  // The index operator creates the empty set that marks the document as open; the functions below
  // look tags up with find and do nothing for one that is not there. Counting up from 0 makes the
  // first tag 1, which leaves 0 for checks outside any document.
  s.ignored[++s.lasttag];
  return s.lasttag;
}

void SpellCloseDocument(int32_t tag) { state().ignored.erase(tag); }

void SpellIgnoreWord(std::u16string_view word, int32_t tag) {
  if (auto found = state().ignored.find(tag); found != state().ignored.end() && !word.empty()) {
    found->second.emplace(word);
  }
}

void SpellSetIgnoredWords(const SpellWords& words, int32_t tag) {
  if (auto found = state().ignored.find(tag); found != state().ignored.end()) {
    // The new list replaces the old one, so words ignored earlier are dropped unless they are in
    // it.
    found->second.clear();
    for (const std::u16string& word : words) {
      if (!word.empty()) found->second.insert(word);
    }
  }
}

SpellWords SpellIgnoredWords(int32_t tag) {
  const auto found = state().ignored.find(tag);
  if (found == state().ignored.end()) return {};
  return SpellWords(found->second.begin(), found->second.end());
}

// Runs up to two passes, from offset to the end and, with wrap, from the start up to offset. For
// "teh cat" in English with offset 4 and wrap, the first pass accepts "cat", the second finds
// "teh", and the result is (0, 3) with two words counted.
GlueRange SpellCheckString(std::u16string_view text, int32_t offset, std::u16string_view language, bool wrap,
                           int32_t tag, int32_t* words) {
  // Cleared before the early return, so the count is also set when no dictionary serves the
  // language.
  if (words != nullptr) *words = 0;
  SpellDictionary* dictionary = dictionaryfor(language, text);
  if (dictionary == nullptr || offset < 0) return GlueRange{0, 0};
  // A check outside any document honours the words ignored in every open one.
  std::set<std::u16string> everyignored;
  if (tag == 0) {
    for (const auto& [open, words] : state().ignored) everyignored.insert(words.begin(), words.end());
  }
  const auto document = state().ignored.find(tag);
  // A tag that is neither 0 nor open leaves this null, and then no word is ignored.
  const std::set<std::u16string>* ignored = tag == 0                          ? &everyignored
                                            : document != state().ignored.end() ? &document->second
                                                                                : nullptr;
  std::optional<GlueRange> found;
  // Visits words from one position until one starts at or after the limit or is misspelled. The
  // misspelled word is itself counted, and the count runs on across both passes.
  auto firstmisspelled = [&](int32_t from, int32_t before) {
    VisitWords(text, from, [&](GlueRange range) {
      if (range.location >= before) return false;
      if (words != nullptr) ++*words;
      if (misspelled(*dictionary, text.substr(size_t(range.location), size_t(range.length)), ignored)) found = range;
      return !found;
    });
    return found.has_value();
  };
  if (firstmisspelled(offset, INT32_MAX) || (wrap && firstmisspelled(0, offset))) return *found;
  return GlueRange{0, 0};
}

int32_t SpellCountWords(std::u16string_view text) { return int32_t(WordRanges(text).size()); }

SpellWords SpellGuesses(std::u16string_view word, std::u16string_view language) {
  // With an empty language and identification on, the language is guessed from this single word.
  SpellDictionary* dictionary = dictionaryfor(language, word);
  const std::string text = dictionary != nullptr ? ToDictionaryText(*dictionary, word) : std::string();
  // Text is empty when there is no dictionary, so past this line the pointer is not null.
  if (text.empty()) return {};
  return fromdictionary(*dictionary, dictionary->hunspell->suggest(text));
}

SpellWords SpellCompletions(std::u16string_view partial, std::u16string_view language) {
  SpellDictionary* dictionary = dictionaryfor(language, partial);
  if (dictionary == nullptr || partial.empty()) return {};
  SpellWords completions;
  for (const std::u16string& stem : DictionaryStems(*dictionary)) {
    // The comparison is by exact units, so "wal" completes to "walk" but not to "Wales". Only
    // stems from the .dic file are offered, not their inflected forms or learned words.
    if (stem.size() > partial.size() && std::u16string_view(stem).starts_with(partial)) completions.push_back(stem);
  }
  return completions;
}

std::u16string SpellLanguage() { return QString::fromStdString(currentlanguage()).toStdU16String(); }

bool SpellSetLanguage(std::u16string_view language) {
  const std::string name = ResolveDictionaryName(utf8(language));
  // Loading comes before the state is changed, so a failure leaves the current language as it was.
  if (name.empty() || LoadedDictionary(name) == nullptr) return false;
  state().language = name;
  state().languagechosen = true;
  return true;
}

SpellWords SpellAvailableLanguages() {
  SpellWords languages;
  for (const std::string& name : InstalledDictionaryNames()) languages.push_back(QString::fromStdString(name).toStdU16String());
  return languages;
}

SpellWords SpellPreferredLanguages() {
  SpellWords preferred;
  for (const QString& language : QLocale::system().uiLanguages()) {
    const std::u16string name = QString::fromStdString(ResolveDictionaryName(language.toStdString())).toStdU16String();
    // Several interface languages can resolve to one dictionary: with only en_US installed,
    // "en-US" and "en-GB" both give en_US, which is listed once, at its first place.
    if (!name.empty() && std::find(preferred.begin(), preferred.end(), name) == preferred.end()) preferred.push_back(name);
  }
  return preferred;
}

bool SpellAutoIdentify() { return state().autoidentify; }

void SpellSetAutoIdentify(bool on) { state().autoidentify = on; }

void SpellLearnWord(std::u16string_view word) {
  // An empty language with no text to identify always means the current language, even when
  // automatic identification is on.
  SpellDictionary* dictionary = dictionaryfor({});
  const std::string text = dictionary != nullptr ? ToDictionaryText(*dictionary, word) : std::string();
  // A word already learned stops here, so the file is not rewritten for it.
  if (text.empty() || !dictionary->learned.emplace(word).second) return;
  dictionary->hunspell->add(text);
  WriteLearnedWords(dictionary->name, dictionary->learned);
}

void SpellUnlearnWord(std::u16string_view word) {
  SpellDictionary* dictionary = dictionaryfor({});
  // Only a word found in the learned set goes on to Hunspell's remove and a rewrite of the file.
  if (dictionary == nullptr || dictionary->learned.erase(std::u16string(word)) == 0) return;
  dictionary->hunspell->remove(ToDictionaryText(*dictionary, word));
  WriteLearnedWords(dictionary->name, dictionary->learned);
}

// Looks in the learned set alone, so a word that the dictionary itself knows gives false unless
// the user has learned it too.
bool SpellHasLearnedWord(std::u16string_view word) {
  SpellDictionary* dictionary = dictionaryfor({});
  return dictionary != nullptr && dictionary->learned.contains(std::u16string(word));
}
