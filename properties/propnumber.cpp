// The number property: first the built-in number function, then an object's position.
#include "properties/propnumber.h"

#include "commands/functions.h"
#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/scripterrors.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/iotalookup.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/spotlookup.h"
#include "values/fred.h"
#include "values/objectutilities.h"
#include "values/strings.h"

namespace {
constexpr short kErrWrongKind = 2;
constexpr short kErrNoMemory = 37;
constexpr short kErrOfExpected = 5;
constexpr short kErrNoSuchObject = 11;

// Errors of resolving the reference a count named (no such card, background, window, project,
// menu or item, the recent card, a store failure): the phrase was the function's.
bool referenceerror(short err) {
  return err == 51 || err == 53 || err == 57 || (err >= 59 && err <= 64);
}

// A spot counts among the spots of its own class only.
short spotnumberof(const objread& d, SInt32* number) {
  const SInt32 n = spotnumber(d.spotlist, d.spotindex);
  if (n == 0) return kErrNoSuchObject;
  *number = n;
  return 0;
}

short objectnumber(const objread& d, SInt32* number) {
  switch (d.kind) {
    case refitem: *number = d.index + 1; return 0;
    case refmenu: *number = d.menu.menunumber; return 0;
    case refspot: return spotnumberof(d, number);
    case refcard: *number = d.location.cardnumber; return 0;
    case refbackground:
      return backidtobacknum(d.location.project, d.location.windowrecord, d.location.backstoreid, number);
    case refwindow: *number = d.location.windownumber; return 0;
    case refiota: return iotanumber(&d, number);
    default: return kErrWrongKind;
  }
}

// The first-error record of the run as it stood before the function form was tried.
class errorrecord {
 public:
  errorrecord() : offset_(mainglobals.errortokenoffset), secure_(isecure) {
    if (mainglobals.errorreftext != nullptr) handtonewh(mainglobals.errorreftext, &reftext_);
  }
  ~errorrecord() {
    if (reftext_ != nullptr) DisposeHandle(reftext_);
  }
  errorrecord(const errorrecord&) = delete;
  errorrecord& operator=(const errorrecord&) = delete;
  void restore() const {
    mainglobals.errortokenoffset = offset_;
    isecure = secure_;
    if (mainglobals.errorreftext == nullptr) return;
    if (reftext_ != nullptr) {
      handtohand(reftext_, mainglobals.errorreftext);
    } else {
      SetHandleSize(mainglobals.errorreftext, 0);
    }
  }

 private:
  SInt32 offset_;
  SInt16 secure_;
  Handle reftext_ = nullptr;
};

}  // namespace

short propnumber(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  const errorrecord before;
  const short function = sysfun(context, atoms, source, variables, used, value);
  if (function == 0 || function == kErrNoMemory || referenceerror(function)) return function;
  // The phrase is not the function's: what the function recorded is forgotten, an earlier error kept.
  before.restore();
  const long word = atoms[0].token == tkthe ? 1 : 0;
  if (atoms[word + 1].token != tkof) return kErrOfExpected;
  objread d{};
  long count = 0;
  if (const short err = scanobj(context, atoms + word + 2, source, variables, &count, &d)) return err;
  *used = word + 2 + count;
  SInt32 number = 0;
  short err = objectnumber(d, &number);
  writeobj(&d);
  if (err == 0) err = longtonewfred(number, value);
  return err;
}
