// Argument-less functions: calling forms and dispatch.
//
// The values of the input and time words, of the script and editing state words and of the
// clipboard words are computed by their families. The window, menu, screen, system, printing and
// media words belong to families that are not built yet: they pass the form checks and the
// restricted-window refusal and then answer 41, except the audio words, which this engine never
// offers (124).
#include "commands/funzero.h"

#include "commands/functions.h"
#include "commands/statefunctions.h"
#include "commands/timefunctions.h"
#include "exchange/clipboard/cardclipboard.h"
#include "exchange/clipboard/clipfunctions.h"
#include "media/mediaseams.h"
#include "properties/windowrestriction.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokenizer.h"
#include "script/tokens.h"
#include "values/conversions.h"
#include "values/fred.h"

namespace {

// The modifiers read by the forms, for the value computations.
struct modifiers {
  bool ids = false;           // windows(id), menus(id)
  bool longform = false;      // systemVersion(long), machine(long | text | full)
  SInt16 paper = 0;           // paperSize(inches | name)
  SInt16 clipselector = 0;    // clipBoard(selector ...)
  SInt32 clipindex = 0;       // its 1-based index, or -1 for the count
  SInt32 monitor = 1;         // screenLoc, screenRect of monitor n
};

constexpr short kErrNoArgument = 88;

bool isrefusedwhenrestricted(SInt16 word) {
  switch (word) {
    case tkprojects: case tksharedfile: case tkwindows: case tkxwindows: case tkuserwindows: case tktopwindow:
    case tkmenus: case tkvoices: case tkspeechbusy:
      return true;
    default:
      return false;
  }
}

bool isaudioword(SInt16 word) {
  return word == tkaudiodriververs || word == tkaudioplaymode || word == tkaudiostatus || word == tkaudiotrackcount;
}

// An integer argument: one expression at t[*at]; *at moves past it.
short integerargument(hier* h, atom* t, const char* text, Handle vars, long* at, SInt32* out) {
  fred arg{};
  long n = 0;
  if (const short err = expression(h, t + *at, text, vars, &n, &arg)) return err;
  *at += n;
  const short err = fredtolong(&arg, out);
  disposfred(&arg);
  return err;
}

// The screen of that number: the system has one.
short checkmonitor(SInt32 number) { return number == 1 ? 0 : kFunErrOutOfRange; }

// clipBoard( selector ... ): from the atom after the parenthesis.
short clipboardarguments(hier* h, atom* t, const char* text, Handle vars, long* at, modifiers* m) {
  const SInt16 first = t[*at].token;
  if (first == tkcard || first == tktext || first == tkrtf || first == tkscrapflavor || first == tkobject) {
    m->clipselector = first;
    ++*at;
  } else {
    fred arg{};
    long n = 0;
    if (const short err = expression(h, t + *at, text, vars, &n, &arg)) return err;
    *at += n;
    Handle tokens = nullptr;
    const short err = tokenizefred(&arg, &tokens);
    disposfred(&arg);
    if (err != 0) return err;
    m->clipselector = atoms(tokens)[0].token;
    DisposeHandle(tokens);
  }
  const SInt16 s = m->clipselector;
  if (s == tkcard || s == tktext || s == tkrtf) {
    if (t[*at].token != tkrightparen) return kErrNoArgument;
    ++*at;
    return 0;
  }
  if (s != tkscrapflavor && s != tkscrapflavors && s != tkobject && s != tkobjects) return kFunErrBadWord;
  if (t[*at].token != tkcomma) return kFunErrCommaExpected;
  ++*at;
  if (t[*at].token == tknumberword) {
    ++*at;
    m->clipindex = -1;
  } else if (const short err = integerargument(h, t, text, vars, at, &m->clipindex)) {
    return err;
  }
  if (t[*at].token != tkrightparen) return kErrNoArgument;
  ++*at;
  return 0;
}

// The modifier after `(`, for the words that take one; 88 for any other.
short readmodifier(SInt16 word, SInt16 modifier, modifiers* m) {
  if (modifier == tkid && (word == tkwindows || word == tkmenus)) {
    m->ids = true;
  } else if (modifier == tklong && (word == tksystemversion || word == tkmachine)) {
    m->longform = true;
  } else if (word == tkmachine && (modifier == tktext || modifier == tkfull)) {
    m->longform = true;
  } else if (word == tkmachine && (modifier == tkshort || modifier == tkabbr)) {
    m->longform = false;
  } else if ((word == tkpapersize || word == tkpapersizes) && (modifier == tkinches || modifier == tkname)) {
    m->paper = modifier;
  } else {
    return kErrNoArgument;
  }
  return 0;
}

// Checks the calling form; *used covers it; fills the modifiers.
short readform(hier* h, atom* t, const char* text, Handle vars, long* used, modifiers* m) {
  if (t[0].token == tkthe) {
    const SInt16 word = t[1].token;
    *used = 2;
    if ((word == tkscreenloc || word == tkscreenrect) && t[2].token == tkof && t[3].token == tkmonitor) {
      long at = 4;
      const short err = integerargument(h, t, text, vars, &at, &m->monitor);
      *used = at;
      if (err != 0) return err;
      return checkmonitor(m->monitor);
    }
    return 0;
  }
  const SInt16 word = t[0].token;
  *used = 1;
  if (t[1].token != tkleftparen) return kFunErrParenExpected;
  *used = 2;
  const SInt16 third = t[2].token;
  if (third == tkrightparen) {
    *used = 3;
    return 0;
  }
  long at = 2;
  if (word == tkscreenloc || word == tkscreenrect) {
    short err = integerargument(h, t, text, vars, &at, &m->monitor);
    if (err == 0 && t[at].token != tkrightparen) err = kErrNoArgument;
    if (err == 0) ++at;
    *used = at;
    return err != 0 ? err : checkmonitor(m->monitor);
  }
  if (word == tkclipboard) {
    const short err = clipboardarguments(h, t, text, vars, &at, m);
    *used = at;
    return err;
  }
  if (const short err = readmodifier(word, third, m)) return err;
  *used = 3;
  if (t[3].token != tkrightparen) return kErrNoArgument;
  *used = 4;
  return 0;
}

// The clipBoard function by its selector word: none names the clipboard's kind.
short clipboardvalue(const modifiers& m, fred* value) {
  switch (m.clipselector) {
    case tkcard: return cardclip(value);
    case tktext: return cliptext(value);
    case tkrtf: return cliprtf(value);
    case tkobject: case tkobjects: return clipobject(m.clipindex, value);
    case tkscrapflavor: case tkscrapflavors: return clipflavor(m.clipindex, value);
    default: return clipname(value);
  }
}

}  // namespace

short funzero(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  *value = fred{};
  const SInt16 word = t[t[0].token == tkthe ? 1 : 0].token;
  modifiers m;
  if (const short err = readform(h, t, text, vars, used, &m)) return err;
  if (isinputtoken(word)) return inputvalue(word, value);
  if (isstatetoken(word)) return statevalue(word, vars, value);
  if (isrefusedwhenrestricted(word) && windowrestricted()) return kFunErrRestricted;
  if (isaudioword(word)) return kFunErrNotAvailable;
  if (mediahooks.issoundfunction && mediahooks.issoundfunction(word)) return mediahooks.soundfunctionvalue(word, value);
  if (word == tkclipboard) return clipboardvalue(m, value);
  if (word == tkscrapflavors) return clipflavors(value);
  return kFunErrNotFunction;
}
