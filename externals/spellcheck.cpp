// The spellCheck function: its parentheses, the glue's load, and the form of its selector.
#include "externals/spellcheck.h"

#include "externals/spellcheckforms.h"

namespace {

// Parses one spellCheck call: the opening parenthesis is atom 1, the selector atom 2, and the
// arguments follow. The glue is loaded before the selector is looked up, because the chosen form
// works through the glue table. That form advances the position in its spellcall, from which *used
// is then set.
enum : short { kErrBadWord = 2, kErrParenExpected = 49, kErrCloseExpected = 88 };

spellform formof(SInt16 selector) {
  switch (selector) {
    case 11318: return spellingform;
    case 11131: return grammarform;
    case 11378: return wordsform;
    case 11138: return guessform;
    case 11049: return completeform;
    case 2083: return ignoreform;
    case 11147: return ignoredwordsform;
    case 11172: return learnform;
    case 11350: return unlearnform;
    case 11140: return haslearnedform;
    case 11173: return learnedwordsform;
    case 4152: return languageform;
    case 11146: return identifyform;
    case 11011: return availablelanguagesform;
    case 11261: return preferredlanguagesform;
    case 11099: return english2isoform;
    case 11158: return iso2englishform;
    case 2159: return resetform;
    default: return nullptr;
  }
}

}  // namespace

short funspellcheck(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  *used = 1;
  if (t[1].token != tkleftparen) return kErrParenExpected;
  *used = 2;
  if (const SInt16 status = InitCocoaBundles()) {
    while (t[*used].token != tkrightparen && t[*used].token != 0) ++*used;
    if (t[*used].token == tkrightparen) ++*used;
    return status;
  }
  const spellform form = formof(t[2].token);
  if (form == nullptr) return kErrBadWord;
  // Reading starts at atom 3, just after the selector, and the comma there is optional.
  spellcall call{h, t, text, vars, 3, *gluetable()};
  call.comma();
  const short err = form(call, value);
  // This test comes before err is returned, so a form that stops short of the parenthesis gives 88
  // in place of its own error.
  if (t[call.at].token != tkrightparen) {
    *used = call.at;
    return kErrCloseExpected;
  }
  *used = call.at + 1;
  return err;
}
