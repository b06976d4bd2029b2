// The forms of the spellCheck function: each reads its own arguments from the tokens after the
// selector and writes the function's value.
#pragma once

#include <string>
#include <string_view>

#include "externals/gluetable.h"
#include "externals/gluetext.h"
#include "platform/core/mactypes.h"
#include "script/atom.h"
#include "script/evaluatedargument.h"
#include "script/tokens.h"

enum : short {
  kSpellErrBadRange = 6,
  kSpellErrNoMemory = 37,
  kSpellErrNoPath = 227,
  kSpellErrNotText = 237,
};

// The arguments of one call: the tokens from `at` on.
struct spellcall {
  hier* context;
  atom* atoms;
  const char* source;
  Handle variables;
  long at;
  CocoaGlueTable& glue;

  // True when no argument follows (the closing parenthesis or the end of the statement).
  bool none() const { return atoms[at].token == tkrightparen || atoms[at].token == 0; }
  short read(evaluatedargument& argument) { return argument.read(context, atoms, source, variables, &at); }
  // Steps over a comma that introduces a further argument.
  bool comma() {
    if (atoms[at].token != tkcomma) return false;
    ++at;
    return true;
  }
  // A language argument, its English name made a code.
  short readlanguage(ownedglue* language);
  // A range argument (start, end from 1) as a glue range: 6 when start < 1 or end < start.
  short readrange(GlueRange* range);
  int32_t tag() const { return int32_t(glue.spelltag); }
};

using spellform = short (*)(spellcall& call, fred* value);

// Text results.
short spelltext(std::string_view text, fred* value);
short spellflag(bool flag, fred* value);
// The code of an English language name, each of its words capitalised first; the capitalised
// name when the table has none.
std::string englishtoiso(std::string_view name);

short spellingform(spellcall&, fred*);
short grammarform(spellcall&, fred*);
short wordsform(spellcall&, fred*);
short guessform(spellcall&, fred*);
short completeform(spellcall&, fred*);
short ignoreform(spellcall&, fred*);
short ignoredwordsform(spellcall&, fred*);
short resetform(spellcall&, fred*);
short learnform(spellcall&, fred*);
short unlearnform(spellcall&, fred*);
short haslearnedform(spellcall&, fred*);
short learnedwordsform(spellcall&, fred*);
short languageform(spellcall&, fred*);
short identifyform(spellcall&, fred*);
short availablelanguagesform(spellcall&, fred*);
short preferredlanguagesform(spellcall&, fred*);
short english2isoform(spellcall&, fred*);
short iso2englishform(spellcall&, fred*);
