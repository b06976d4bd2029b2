// The flag groups as a whole: the phrase parsed, the value evaluated before the object is resolved
// for good, then the branch of the object's kind.
#include "properties/flagproperties.h"

#include "commands/statementparts.h"
#include "properties/flagbranches.h"
#include "properties/objectproperty.h"
#include "properties/propertygroups.h"
#include "properties/sethead.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/conversions.h"
#include "values/fred.h"

std::array<flagbranch, kFlagKinds> flagbranches = [] {
  std::array<flagbranch, kFlagKinds> table{};
  table[refspot] = flagbranch{getspotflag, setspotflag};
  return table;
}();

namespace {

constexpr short kErrBadObject = 2;
constexpr SInt16 kVisible = 4308;
constexpr SInt16 kDisabled = 4087;
constexpr SInt16 kFilterWord = 4118;
constexpr SInt16 kMenuBarWord = 11190;

// The forms without an object after `of`: `disabled` of a picture filter, `visible` of the menu
// bar or the message box. Their lists and windows are not part of this build.
bool objectlessform(SInt16 token, const atom* of) {
  if (of->token != tkof) return token == kVisible;
  const atom* word = of[1].token == tkthe ? of + 2 : of + 1;
  if (token == kDisabled) return word->token == kFilterWord;
  return token == kVisible && (word->token == kMenuBarWord || word->token == tkmessage);
}

const flagbranch* branchof(const objread& d) {
  const bool flagged = d.kind >= refitem && d.kind <= refproject && d.kind != 7;
  return flagged ? &flagbranches[size_t(d.kind)] : nullptr;
}

}  // namespace

short propflags(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  const SInt16 token = atoms[0].token == tkthe ? atoms[1].token : atoms[0].token;
  if (objectlessform(token, afterpropertyword(atoms))) return kErrGroupUnavailable;
  objread d{};
  if (const short err = propertyobject(context, atoms, source, variables, used, &d)) return err;
  const flagbranch* branch = branchof(d);
  if (branch == nullptr || branch->get == nullptr) {
    const bool flagless = branch == nullptr;
    writeobj(&d);
    return flagless ? kErrBadObject : kErrGroupUnavailable;
  }
  return branch->get(token, &d, value);
}

short setflags(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token) {
  objread d{};
  long used = 0;
  if (const short err = dofront(context, atoms, source, variables, &used, &d, 0)) {
    return objectlessform(token, afterpropertyword(atoms)) ? kErrGroupUnavailable : err;
  }
  fred value{};
  long valueused = 0;
  if (const short err = expression(context, atoms + used, source, variables, &valueused, &value)) return err;
  short err = statementends(atoms[used + valueused].token) ? 0 : kErrWordsLeft;
  if (err == 0) err = dofront(context, atoms, source, variables, &used, &d, 1);
  SInt16 on = 0;
  if (err == 0 && (err = fredtobool(&value, &on)) != 0) writeobj(&d);
  disposfred(&value);
  if (err != 0) return err;
  const flagbranch* branch = branchof(d);
  if (branch == nullptr || branch->set == nullptr) {
    const bool flagless = branch == nullptr;
    writeobj(&d);
    return flagless ? kErrBadObject : kErrGroupUnavailable;
  }
  return branch->set(context, token, &d, on);
}
