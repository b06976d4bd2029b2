// The process's one spell checker, shared by the glue libraries: dictionaries installed on the
// machine, spell documents with their ignored words, learned words, grammar and language
// identification. Texts are UTF-16; positions count UTF-16 units from 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "glue/glueabi.h"

using SpellWords = std::vector<std::u16string>;

// Spell documents: each keeps its own ignored words. Tags start at 1 and are never reused.
int32_t SpellNewDocumentTag();
void SpellCloseDocument(int32_t tag);
void SpellIgnoreWord(std::u16string_view word, int32_t tag);
void SpellSetIgnoredWords(const SpellWords& words, int32_t tag);
SpellWords SpellIgnoredWords(int32_t tag);

// The language of a check: a dictionary name ("en_US"); "en" names the first en_ dictionary; an
// empty language is the current one, or, when languages are identified automatically, the
// dictionary of the text's identified language when one is installed.
//
// The first misspelled word at or after offset (with wrap, then from the start up to it); (0, 0)
// when none, or when no dictionary serves the language. *words (when given) counts the words seen.
// Tag 0 checks outside any document, honouring the words ignored in every open one.
GlueRange SpellCheckString(std::u16string_view text, int32_t offset, std::u16string_view language, bool wrap,
                           int32_t tag, int32_t* words);
int32_t SpellCountWords(std::u16string_view text);
SpellWords SpellGuesses(std::u16string_view word, std::u16string_view language);
// Dictionary words that begin with the partial word and are longer than it, in dictionary order.
SpellWords SpellCompletions(std::u16string_view partial, std::u16string_view language);

std::u16string SpellLanguage();
// True when a dictionary serves the language, which becomes the current one.
bool SpellSetLanguage(std::u16string_view language);
SpellWords SpellAvailableLanguages();
// The user's interface languages that a dictionary serves, in the user's order.
SpellWords SpellPreferredLanguages();
bool SpellAutoIdentify();
void SpellSetAutoIdentify(bool on);

// Learned words of the current language: accepted by every check and kept in the user's
// learned-words file of that language.
void SpellLearnWord(std::u16string_view word);
void SpellUnlearnWord(std::u16string_view word);
bool SpellHasLearnedWord(std::u16string_view word);

// The first sentence at or after offset with words that do not fit it: the range from the first
// to the last of them, and the words; (0, 0) when every sentence fits, the language has no
// grammar (English only) or a parse runs past its time limit.
struct GrammarProblem {
  GlueRange range{0, 0};
  SpellWords words;
};
GrammarProblem SpellCheckGrammar(std::u16string_view text, int32_t offset, std::u16string_view language);
