// The flag groups as a whole: the phrase parsed, the value evaluated before the object is resolved
// for good, then the branch of the object's kind.
#include "properties/flagproperties.h"

#include "commands/statementparts.h"
#include "properties/flagbranches.h"
#include "commands/filtercommands.h"
#include "properties/objectproperty.h"
#include "properties/propertygroups.h"
#include "properties/sethead.h"
#include "properties/windowrestriction.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "shell/menubarroutes.h"
#include "shell/messagebox.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/conversions.h"
#include "values/fred.h"

// Indexed by descriptor kind. Slots not filled here, the window's among them, hold null pointers
// until a branch is installed, so propflags and setflags test the pointer and answer
// kErrGroupUnavailable for a null one.
std::array<flagbranch, kFlagKinds> flagbranches = [] {
  std::array<flagbranch, kFlagKinds> table{};
  table[refitem] = flagbranch{getitemflag, setitemflag};
  table[refmenu] = flagbranch{getmenuflag, setmenuflag};
  table[refspot] = flagbranch{getspotflag, setspotflag};
  table[refcard] = flagbranch{getcardflag, setcardflag};
  table[refbackground] = flagbranch{getbackgroundflag, setbackgroundflag};
  table[refproject] = flagbranch{getprojectflag, setprojectflag};
  return table;
}();

namespace {

constexpr short kErrBadObject = 2;
constexpr short kErrToExpected = 7;
constexpr short kErrRestricted = 177;
constexpr SInt16 kVisible = 4308;
constexpr SInt16 kDisabled = 4087;
constexpr SInt16 kFilterWord = 4118;
constexpr SInt16 kMenuBarWord = 11190;
constexpr SInt16 kBalloonWord = 11013;

// The filter form of `disabled`: the enabled state of one picture filter of a graphic.
bool filterform(SInt16 token, const atom* of) {
  // Only tokens are looked at and nothing is evaluated, so the callers can ask this after the
  // object phrase has failed.
  const atom* word = of[1].token == tkthe ? of + 2 : of + 1;
  return token == kDisabled && of->token == tkof && word->token == kFilterWord;
}

// What `visible` may name without an object after `of`.
enum class bare { none, menubar, messagebox, balloon };

// The word after `of` and an optional `the`; *count: the atoms from `of` through the last word
// of the form (`msg window`, `msg box`, `help balloon`).
bare bareword(const atom* of, long* count) {
  if (of->token != tkof) return bare::none;
  const atom* at = of[1].token == tkthe ? of + 2 : of + 1;
  bare kind = bare::none;
  if (at->token == kMenuBarWord) {
    kind = bare::menubar;
  } else if (at->token == tkmessage) {
    kind = bare::messagebox;
    // A second word is taken in when present, so the count ends on it: `of the msg box` gives 4,
    // `of msg` gives 2.
    if (at[1].token == tkwindow || at[1].token == tkbox) ++at;
  } else if (at->token == kBalloonWord || at->token == tkhelp) {
    kind = bare::balloon;
    if (at->token == tkhelp && at[1].token == kBalloonWord) ++at;
  }
  *count = long(at + 1 - of);
  return kind;
}

// Before the message window exists its pointer is null, which counts as hidden.
bool messageboxshown() { return mainglobals.msgwindow != nullptr && IsWindowVisible(mainglobals.msgwindow); }

// referror: why the words after `of` are no object; kept when they are no form of these either.
short getbare(atom* atoms, long* used, fred* value, short referror) {
  atom* of = afterpropertyword(atoms);
  long count = 0;
  const bare kind = bareword(of, &count);
  *used = long(of - atoms) + count;
  switch (kind) {
    case bare::menubar: return booltonewfred(mainglobals.menubarshown != 0, value);
    case bare::messagebox: return booltonewfred(messageboxshown(), value);
    // The restriction is tested first; where it does not apply, the balloon reads as false.
    case bare::balloon: return windowrestricted() != 0 ? kErrRestricted : booltonewfred(false, value);
    default: return of->token == tkof ? referror : kErrBadObject;
  }
}

short setbare(hier* context, atom* atoms, const char* source, Handle variables, short referror) {
  atom* of = afterpropertyword(atoms);
  long count = 0;
  const bare kind = bareword(of, &count);
  if (kind == bare::none && of->token == tkof) return referror;
  // The balloon can be read but not set, so it ends here with 2, as does a phrase without `of`.
  if (kind != bare::menubar && kind != bare::messagebox) return kErrBadObject;
  atom* to = of + count;
  if (to->token != tkto) return kErrToExpected;
  SInt16 on = 0;
  // Evaluated before anything is shown or hidden, so an error in the value leaves the menu bar and
  // message box alone.
  if (const short err = setboolafter(context, to + 1, source, variables, &on)) return err;
  // A hook that is not installed is skipped, and the statement still succeeds.
  if (kind == bare::menubar) {
    if (void (*change)() = on != 0 ? menubarhooks.showmenu : menubarhooks.hidemenu) change();
  } else if (on != 0) {
    showmes();
  } else {
    hidemes();
  }
  return 0;
}

// Null means a kind without flags, which the callers report as 2; an entry that is there may still
// lack its functions, which they report as kErrGroupUnavailable. The range test also keeps the
// index inside the table.
const flagbranch* branchof(const objread& d) {
  const bool flagged = d.kind >= refitem && d.kind <= refproject && d.kind != 7;
  return flagged ? &flagbranches[size_t(d.kind)] : nullptr;
}

}  // namespace

short propflags(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  const SInt16 token = atoms[0].token == tkthe ? atoms[1].token : atoms[0].token;
  objread d{};
  if (const short err = propertyobject(context, atoms, source, variables, used, &d)) {
    // Filters and the bare words after `visible` are tried only once propertyobject has failed, so
    // a phrase that does name an object takes precedence.
    if (filterform(token, afterpropertyword(atoms))) return getfilterdisabled(context, atoms, source, variables, used, value);
    return token == kVisible ? getbare(atoms, used, value, err) : err;
  }
  const flagbranch* branch = branchof(d);
  if (branch == nullptr || branch->get == nullptr) {
    const bool flagless = branch == nullptr;
    // No branch takes the descriptor over on this path, so it is released here.
    writeobj(&d);
    return flagless ? kErrBadObject : kErrGroupUnavailable;
  }
  return branch->get(token, &d, value);
}

// The object phrase is read twice. The first dofront finds in used where the value begins; the
// value is then evaluated, and only afterwards does the second dofront make the descriptor the
// branch gets, so no evaluation of the value comes between resolving the object and setting its
// flag.
short setflags(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token) {
  objread d{};
  long used = 0;
  if (const short err = dofront(context, atoms, source, variables, &used, &d, 0)) {
    if (filterform(token, afterpropertyword(atoms))) return setfilterdisabled(context, atoms, source, variables);
    return token == kVisible ? setbare(context, atoms, source, variables, err) : err;
  }
  fred value{};
  if (const short err = setvalueafter(context, atoms + used, source, variables, &value)) return err;
  short err = dofront(context, atoms, source, variables, &used, &d, 1);
  SInt16 on = 0;
  // The conversion runs only once the object is resolved. If it fails, the descriptor must be
  // released here, since no branch will receive it.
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
