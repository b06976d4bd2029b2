// The built-in scriptError command: the last stop of a script error that no handler took.
#include "commands/scripterror.h"

#include <algorithm>

#include "commands/statementparts.h"
#include "media/userfiles.h"
#include "script/atom.h"
#include "script/controlcodes.h"
#include "script/evaluator.h"
#include "script/scripterrors.h"
#include "values/conversions.h"
#include "values/fred.h"

namespace {
// errordialog's answer when Cancel was chosen.
constexpr short kAlertCancelled = 1;
}  // namespace

short comerror(hier* context, atom* atoms, const char* source, Handle variables) {
  // Whatever happens next, the files a failing script left open are closed.
  closealluserfiles();
  fred value{};
  long used = 0;
  if (const short err = expression(context, atoms + 1, source, variables, &used, &value)) return err;
  SInt32 number = 0;
  const short err = fredtolong(&value, &number);
  disposfred(&value);
  if (err != 0) return err;
  if (!statementends(atoms[1 + used].token)) return kErrWordsLeft;
  const short error = short(std::clamp<SInt32>(number, -32768, 32767));
  // Cancel stops the running script and goes back to the event loop.
  return showerrordialog(error) == kAlertCancelled ? kExitToTop : 0;
}
