// go, arrowKey and help.
#include "commands/go.h"

#include <cstring>

#include "commands/cardhistory.h"
#include "commands/navigationstatus.h"
#include "commands/statementparts.h"
#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokenizer.h"
#include "shell/cardswitchroutes.h"
#include "shell/globals.h"
#include "store/cardrefs.h"
#include "store/refparse.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/guardedalloc.h"
#include "values/stringlists.h"
#include "values/strings.h"

namespace {

constexpr short kErrNothingToGo = 3;
constexpr short kErrNotAValue = 16;
constexpr UInt16 kCommandOrOption = 0x900;

// The parts scangoto owns: the card part's kind and value, the other kinds unspecified and no
// project path.
void resetform(form* f, SInt16 cardkind, SInt32 value) {
  f->card.kind = cardkind;
  f->card.value = value;
  f->background.kind = 0;
  f->window.kind = 0;
  f->project.volume = 0;
  DisposeHandle(f->project.path);
  f->project.path = nullptr;
}

// The card kind and value of a destination given by one word, or false for any other word.
bool singleword(SInt16 token, SInt16* kind, SInt32* value) {
  const SInt32 current = mainglobals.current.cardnumber;
  if (token >= ordinaltokens.first && token <= ordinaltokens.first + 9) {
    *kind = selnumber;
    *value = token - ordinaltokens.first + 1;
    return true;
  }
  switch (token) {
    case tklast: *kind = sellast; break;
    case tkmiddle: *kind = selmiddle; break;
    case tkany: *kind = selany; break;
    case tkprevious: *kind = selprevious; *value = current; break;
    case tknext: *kind = selnext; *value = current; break;
    case tkthis: *kind = selnumber; *value = current; break;
    default: return false;
  }
  return true;
}

// The reference read by buildform straight from the statement; a token after it gives 19.
short directform(hier* context, atom* atoms, const char* source, Handle variables, form* f) {
  long used = 0;
  if (const short err = buildform(context, atoms, source, variables, &used, f, 1)) return err;
  return statementends(atoms[used].token) ? 0 : kErrWordsLeft;
}

short projectpath(atom* atoms, const char* source, form* f) {
  Handle text = nullptr;
  if (const short err = quotetonewh(atoms, source, &text)) return err;
  resetform(f, 0, 0);
  f->project.path = text;
  return statementends(atoms[1].token) ? 0 : kErrWordsLeft;
}

// A value whose text is a card reference: go x, with x holding "card 3 of window 2".
short valueform(hier* context, atom* atoms, const char* source, Handle variables, form* f) {
  fred value{};
  long used = 0;
  const short err = factor(context, atoms, source, variables, &used, &value);
  if (err == kErrNotAValue) return directform(context, atoms, source, variables, f);
  if (err != 0) return err;
  if (!statementends(atoms[used].token)) {
    disposfred(&value);
    return kErrWordsLeft;
  }
  Handle tokens = nullptr;
  short result = tokenizefred(&value, &tokens);
  if (result == 0) {
    long read = 0;
    result = buildform(context, ::atoms(tokens), fredaddr(&value), variables, &read, f, 1);
  }
  DisposeHandle(tokens);
  disposfred(&value);
  return result;
}

// Goes to the form and disposes it.
short switchto(form* f) {
  const short result = cardswitchhooks.gotowindow ? cardswitchhooks.gotowindow(f) : kErrNotAvailable;
  disposeform(f);
  return result;
}

}  // namespace

short scangoto(hier* context, atom* atoms, const char* source, Handle variables, form* f) {
  if (statementends(atoms[0].token)) return kErrNothingToGo;
  const SInt16 second = atoms[1].token;
  const bool alone = statementends(second) || (second == tkcard && statementends(tokenahead(atoms, 2)));
  if (alone) {
    SInt16 kind = 0;
    SInt32 value = 0;
    if (singleword(atoms[0].token, &kind, &value)) {
      resetform(f, kind, value);
      return 0;
    }
    if (atoms[0].token == tkback || atoms[0].token == tkrecent) return backcard(context, variables, f);
    if (atoms[0].token == tkforth) return forthcard(context, variables, f);
  }
  if (atoms[0].token == tkstring) return projectpath(atoms, source, f);
  const SInt16 kind = whichobj(atoms, nullptr);
  if (kind >= refcard && kind <= refproject) return directform(context, atoms, source, variables, f);
  return valueform(context, atoms, source, variables, f);
}

short comgo(hier* context, atom* atoms, const char* source, Handle variables) {
  atom* destination = atoms + 1;
  if (destination->token == tkto) ++destination;
  form f{};
  if (const short err = scangoto(context, destination, source, variables, &f)) {
    disposeform(&f);
    return err;
  }
  const short result = switchto(&f);
  if (result == kUserCancelled) return stringtohand(resultstr(1), mainglobals.resulttext) == 0 ? 0 : kErrNoMemory;
  return quietwhenelsewhere(result);
}

namespace {

// The navigation word of arrowKey's argument under the held modifier keys, or null.
const char* arrowword(SInt16 argument, bool modified) {
  switch (argument) {
    case tkright: return modified ? "last" : "next";
    case tkleft: return modified ? "first" : "prev";
    case tkup: return "forth";
    case tkdown: return "back";
    default: return nullptr;
  }
}

}  // namespace

short comarrow(hier* context, atom* atoms, const char*, Handle variables) {
  if (statementends(atoms[1].token)) return kErrNothingToGo;
  if (!statementends(atoms[2].token)) return kErrWordsLeft;
  const bool modified = (mainglobals.theevent.modifiers & kCommandOrOption) != 0;
  const char* word = arrowword(atoms[1].token, modified);
  if (word == nullptr) return kErrUnexpectedWord;
  Handle text = nullptr;
  if (PtrToHand(word, &text, Size(std::strlen(word) + 1)) != noErr) return kErrNoMemory;
  Handle tokens = nullptr;
  form f{};
  short result = tokenize(text, &tokens);
  if (result == 0) result = scangoto(context, ::atoms(tokens), *text, variables, &f);
  DisposeHandle(tokens);
  DisposeHandle(text);
  if (result != 0) {
    disposeform(&f);
    return result;
  }
  return quietwhenelsewhere(switchto(&f));
}

short comhelp(hier* context, atom* atoms, const char* source, Handle variables) {
  form f{};
  if (const short err = scangoto(context, atoms, source, variables, &f)) {
    disposeform(&f);
    return err;
  }
  return quietwhenelsewhere(switchto(&f));
}
