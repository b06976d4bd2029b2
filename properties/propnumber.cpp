// The number property: first the built-in number function, then an object's position.
#include "properties/propnumber.h"

#include "commands/functions.h"
#include "script/atom.h"
#include "script/scripterrors.h"
#include "script/tokens.h"

namespace {
constexpr short kErrNoMemory = 37;
constexpr short kErrOfExpected = 5;
constexpr short kErrNoSuchObject = 11;

// Errors of resolving the reference a count named (no such card, background, window, project,
// menu or item, the recent card, a store failure): the phrase was the function's.
bool referenceerror(short err) {
  return err == 51 || err == 53 || err == 57 || (err >= 59 && err <= 64);
}
}  // namespace

short propnumber(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  const short function = sysfun(context, atoms, source, variables, used, value);
  if (function == 0 || function == kErrNoMemory || referenceerror(function)) return function;
  // The phrase is not the function's: what it recorded is forgotten.
  clearscripterror();
  const long word = atoms[0].token == tkthe ? 1 : 0;
  if (atoms[word + 1].token != tkof) return kErrOfExpected;
  // The position of an object needs object references, which this build does not resolve yet.
  return kErrNoSuchObject;
}
