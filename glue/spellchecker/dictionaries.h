// The installed Hunspell dictionaries: found in $DICPATH, then /usr/share/hunspell, loaded once.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class Hunspell;

struct SpellDictionary {
  std::string name;  // "en_US"
  std::unique_ptr<Hunspell> hunspell;
  std::set<std::u16string> learned;
  std::vector<std::u16string> stems;  // read on first use, for completions
  bool stemsread = false;
  std::string dicpath;
  std::string encoding;  // the dictionary's SET; UTF-8 when it names none
  ~SpellDictionary();
};

// The installed dictionaries' names, sorted, each once (the first folder holding a name wins).
std::vector<std::string> InstalledDictionaryNames();
// The dictionary name that serves a language: itself when installed; for a bare language code
// ("en", "en-US" or "en_US" spelt either way) the first installed dictionary of that language;
// empty when none.
std::string ResolveDictionaryName(std::string_view language);
// The dictionary name that serves a check of the text in the language (see spellchecker.h: the
// current language, or the text's identified one, for an empty language); empty when none.
std::string CheckLanguage(std::u16string_view language, std::u16string_view text);
// The loaded dictionary of that installed name (its learned words added); null when it does not load.
SpellDictionary* LoadedDictionary(const std::string& name);

// Words to and from the dictionary's encoding; empty when a word cannot be held in it.
std::string ToDictionaryText(const SpellDictionary& dictionary, std::u16string_view word);
std::u16string FromDictionaryText(const SpellDictionary& dictionary, std::string_view text);
const std::vector<std::u16string>& DictionaryStems(SpellDictionary& dictionary);
