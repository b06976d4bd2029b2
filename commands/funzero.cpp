// Argument-less functions: calling forms and dispatch.
//
// The values of the input and time words, of the script and editing state words and of the
// clipboard words are computed by their families; the window, menu, screen, system, printing and
// media words by one routine each (commands/zerovalues.h). The audio words are never offered (124).
#include "commands/funzero.h"

#include "commands/funforms.h"
#include "commands/functions.h"
#include "commands/statefunctions.h"
#include "commands/timefunctions.h"
#include "commands/zerovalues.h"
#include "exchange/clipboard/cardclipboard.h"
#include "exchange/clipboard/clipfunctions.h"
#include "properties/windowrestriction.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokenizer.h"
#include "script/tokens.h"
#include "values/conversions.h"
#include "values/fred.h"

namespace {

using modifiers = zeromodifiers;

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

// Words that leave their value computed only in their own process: refused where a window may
// not reach outside itself.
bool isoutsidereach(SInt16 word) {
  switch (word) {
    case tkmachine: case 3084: case 3085: case 3086: case 3115: case 3129: case 3130: case 3131:
    case 3004: case 3132: case 3198:
      return true;
    default:
      return false;
  }
}

bool isaudioword(SInt16 word) {
  return word == tkaudiodriververs || word == tkaudioplaymode || word == tkaudiostatus || word == tkaudiotrackcount;
}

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
    m->clipcount = true;
  } else if (const short err = readlongarg(h, t, text, vars, at, &m->clipindex)) {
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
      const short err = readlongarg(h, t, text, vars, &at, &m->monitor);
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
    short err = readlongarg(h, t, text, vars, &at, &m->monitor);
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
    case tkobject: case tkobjects: return m.clipcount ? clipobjectcount(value) : clipobject(m.clipindex, value);
    case tkscrapflavor: case tkscrapflavors: return m.clipcount ? clipflavorcount(value) : clipflavor(m.clipindex, value);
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
  if ((isrefusedwhenrestricted(word) || isoutsidereach(word)) && windowrestricted()) return kFunErrRestricted;
  if (isaudioword(word)) return kFunErrNotAvailable;
  if (word == tkclipboard) return clipboardvalue(m, value);
  if (word == tkscrapflavors) return clipflavors(value);
  return zerovalues::value(word, m, value);
}

namespace zerovalues {

short value(SInt16 word, const zeromodifiers& m, fred* out) {
  switch (word) {
    case tkwindows: return windows(m, out);
    case tkxwindows: return xwindows(out);
    case tkuserwindows: return userwindows(out);
    case tktopwindow: return topwindow(out);
    case tkmenus: return menus(m, out);
    case tkprojects: return projects(out);
    case tksharedfile: return sharedfile(out);
    case tkscreenrect: return screenrect(m, out);
    case tkscreenloc: return screenloc(m, out);
    case 3135: return charstonewfred("TQAx", 4, out);   // projectFileType
    case 3136: return charstonewfred("JOVr", 4, out);   // projectFileCreator
    case 3137: return charstonewfred(".kv45", 5, out);  // projectFileExtension
    case 3044: return environment(out);
    case 3117: return platform(out);
    case tksystemversion: return systemversion(m, out);
    case 4060: return carbonversion(out);
    case 3141: return quicktimeversion(out);
    case 3147: return rosetta(out);
    case 3064: return heapspace(out);
    case 3174: return stackspace(out);
    case 3003: return application(out);
    case 3005: return applicationpath(out);
    case 3004: return applications(out);
    case 3132: return programs(out);
    case 3198: return volumes(out);
    case tkmachine: case 3084: case 3085: case 3086: case 3115: case 3129: case 3130: case 3131:
      return machinevalue(word, m, out);
    case 3121: case 3122: case 3123: case 3124: case 3125: case 3126: case 3127: case 3128:
    case tkpapersize: case tkpapersizes:
      return printingvalue(word, m, out);
    case 3168: case 3169: case 3170: case tkspeechbusy: case tkvoices: case 3143:
      return soundvalue(word, out);
    case 3052: case 3140: return fileplaytime(out);
    default: return kFunErrNotFunction;
  }
}

}  // namespace zerovalues
